// mvs-cli grade: a hand-made node table graded against the run, as text or JSON.
#include "GradeReports.h"

#include "Errors.h"
#include "RunLogText.h"
#include "RunTrace.h"
#include "TextReports.h"
#include "Texts.h"
#include "TraceReports.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using json = nlohmann::ordered_json;
using namespace mvs;

namespace {

// A node table of the largest run is a few hundred kilobytes; more is not an answer.
constexpr std::uintmax_t MaxAnswerSize = 16 << 20;

// The switch has no default, so a compiler that checks enum switches can point out a new column
// that has no caption here.
TMessageId ColumnCaption(TAnswerColumn Column) {
    switch (Column) {
    case TAnswerColumn::Processor:
        return TMessageId::GradeColumnProcessor;
    case TAnswerColumn::Start:
        return TMessageId::GradeColumnStart;
    case TAnswerColumn::End:
        return TMessageId::GradeColumnEnd;
    }
    return TMessageId::None;
}

std::string DifferenceText(const TCellDifference& d, TLanguage Language) {
    const TMessage given = !d.Given && d.Line == 0 ? TMessage(TMessageId::GradeNoRow)
                           : !d.Given              ? TMessage(TMessageId::GradeBlank)
                                                   : TMessage(TMessageId::GradeGiven, {*d.Given});
    // The column caption and the given value are messages inside a message, so they are worded in
    // Language together with the outer one.
    const TMessage cell(TMessageId::GradeCell,
                        {d.Task, d.Node, TMessage(ColumnCaption(d.Column)), given, d.Expected});
    return Text(d.Line == 0 ? cell : TMessage(TMessageId::GradeCellAtLine, {d.Line, cell}), Language);
}

// The tick the first wrong node was taken at, and the decisions of that tick: the step-through's sentences.
int TakenAt(const TDecisionSystem& System, const TCellDifference& First) {
    // RunLog() is dereferenced, here and in Decisions, so System must have been run with its log
    // kept.
    return TRunTrace(System, *System.RunLog()).Node(First.Slot, First.Node).TakenAt;
}

// The pointers borrow events of System's log and must not outlive it. Events keep the log's order,
// and just those of kind Take at the given tick are chosen.
std::vector<const TRunEvent*> Decisions(const TDecisionSystem& System, int Tick) {
    std::vector<const TRunEvent*> decisions;
    for (const TRunEvent& e : System.RunLog()->Events())
        if (e.Time == Tick && e.Kind == TRunEventKind::Take)
            decisions.push_back(&e);
    return decisions;
}

// The whole text of a hand-made table; NotRead words a file that cannot be read.
std::string TableText(const std::string& FileName, TMessageId NotRead) {
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(FileName, error);
    // The size is asked for only when the path is a regular file; a folder gets 0 and is refused
    // below by its kind.
    const std::uintmax_t size = regular ? std::filesystem::file_size(FileName, error) : 0;
    std::ifstream in(FileName, std::ios::binary);
    std::ostringstream text;
    // The size is checked before reading, so an oversized file is never loaded into memory. The
    // limit is 16 << 20, or 16777216 bytes, and a file of exactly that size is still read.
    if (regular && !error && size <= MaxAnswerSize && in)
        text << in.rdbuf();
    // Every failure ends in the one message the caller chose. An empty file passes and yields an
    // empty string, which is left to the parser.
    if (!regular || error || size > MaxAnswerSize || !in)
        throw MvsError(TMessage(NotRead, {FileName}));
    return text.str();
}

} // namespace

// TableText runs outside the try since its MvsError already names the file. An AnswerError carries
// a line and a reason but no file name, so it is caught here and thrown again with one.
TGrading GradeAnswerFile(const std::string& FileName, const TRunTables& Tables) {
    const std::string text = TableText(FileName, TMessageId::AnswerNotRead);
    try {
        return GradeAnswer(ParseAnswer(text), Tables);
    } catch (const AnswerError& refused) {
        throw MvsError(TMessage(TMessageId::AnswerAt, {FileName, refused.Line, refused.Message}));
    }
}

std::string GradeReport(const TDecisionSystem& System, const TRunTables& Tables, const TGrading& Grading,
                        TLanguage Language) {
    std::ostringstream out;
    out << RunHeader(Tables, Language);
    out << Text(TMessage(TMessageId::GradeScore, {Grading.Right, Grading.All}), Language) << '\n';
    // FirstWrong() gives null when nothing is wrong. The report then ends after the score, and the
    // code below may use the pointer freely.
    const TCellDifference* first = Grading.FirstWrong();
    if (!first) {
        out << Text(TMessageId::GradeAllRight, Language) << '\n';
        return out.str();
    }
    out << '\n' << Text(TMessageId::GradeMistakes, Language) << '\n';
    for (const TCellDifference& d : Grading.Differences)
        out << "  " << DifferenceText(d, Language) << '\n';
    const int tick = TakenAt(System, *first);
    out << '\n'
        << Text(TMessage(TMessageId::GradeFirstWrong, {first->Task, first->Node, tick}), Language) << '\n';
    // The list holds all the Take events of that tick, not just the one for the wrong node, so the
    // choice is seen beside the others made at the same time.
    for (const TRunEvent* e : Decisions(System, tick))
        out << "  " << EventText(System, *System.RunLog(), *e, Language) << '\n';
    return out.str();
}

// The same facts as GradeReport, with the tick and decisions found by the same helpers so that the
// two forms agree.
json GradeJson(const TDecisionSystem& System, const TRunTables& Tables, const TGrading& Grading,
               TLanguage Language) {
    json differences = json::array();
    for (const TCellDifference& d : Grading.Differences) {
        json object{
            {"task", d.Task}, {"slot", d.Slot}, {"node", d.Node}, {"column", AnswerColumnName(d.Column)}};
        object["line"] = d.Line == 0 ? json(nullptr) : json(d.Line);
        object["given"] = d.Given ? json(*d.Given) : json(nullptr);
        object["expected"] = d.Expected;
        object["text"] = DifferenceText(d, Language);
        differences.push_back(object);
    }
    json report{{"cpus", Tables.CPUCount},         {"buses", Tables.BusCount},  {"strategy", Tables.Strategy},
                {"total_time", Tables.TotalTime},  {"right", Grading.Right},    {"all", Grading.All},
                {"all_right", Grading.AllRight()}, {"differences", differences}};
    const TCellDifference* first = Grading.FirstWrong();
    if (!first) {
        // The key is written as null when all is right, so it is present in either outcome.
        report["first_wrong"] = nullptr;
        return report;
    }
    const int tick = TakenAt(System, *first);
    json decisions = json::array();
    for (const TRunEvent* e : Decisions(System, tick))
        decisions.push_back(EventJson(System, *System.RunLog(), *e, Language));
    report["first_wrong"] = {{"task", first->Task}, {"slot", first->Slot},
                             {"node", first->Node}, {"column", AnswerColumnName(first->Column)},
                             {"tick", tick},        {"decisions", decisions}};
    return report;
}

// Works as GradeAnswerFile does: TableText reports an unreadable file under its own message, and
// an AnswerError from parsing or grading gains the file name.
TScheduleGrading GradeScheduleFile(const std::string& FileName, const TTaskSet& Tasks,
                                   const TTaskPriorities& Priorities, const TRunTables& Tables) {
    const std::string text = TableText(FileName, TMessageId::ScheduleNotRead);
    try {
        return GradeSchedule(ParseSchedule(text), Tasks, Priorities, Tables);
    } catch (const AnswerError& refused) {
        throw MvsError(TMessage(TMessageId::AnswerAt, {FileName, refused.Line, refused.Message}));
    }
}

namespace {

// A strategy's time beside the schedule's: "+2", "-1", "0".
std::string Difference(int Strategy, int Schedule) {
    // to_string brings its own minus sign, so only a plus has to be added: 12 against 10 gives
    // "+2", 9 against 10 gives "-1", and equal times give "0".
    const int d = Strategy - Schedule;
    return (d > 0 ? "+" : "") + std::to_string(d);
}

// The order of the tests matters. A strategy without a time has nothing to open, so it goes first;
// a schedule that is not feasible has no total to compare with, so the strategy's time then stands
// alone.
TMessage StrategyLine(uint8_t s, const TScheduleGrading& Grading) {
    const std::optional<int>& time = Grading.StrategyTimes[s];
    if (!time)
        return {TMessageId::ScheduleStrategyOverClock, {StrategyName(s)}};
    if (!Grading.Feasible())
        return {TMessageId::ScheduleStrategyTime, {StrategyName(s), *time}};
    return {TMessageId::ScheduleStrategyDifference,
            {StrategyName(s), *time, Difference(*time, Grading.TotalTime)}};
}

} // namespace

std::string ScheduleReport(const TRunTables& Tables, const TScheduleGrading& Grading, TLanguage Language) {
    const auto tr = [Language](const TMessage& Message) { return Text(Message, Language); };
    std::ostringstream out;
    out << tr(TMessageId::ProcessorCountCaption) << " : " << Tables.CPUCount << '\n';
    out << tr(TMessageId::BusCountCaption) << " : " << Tables.BusCount << '\n';
    out << tr(TMessageId::TasksCaption) << " : " << Tables.TaskListText() << "\n\n";
    // The schedule's total is shown only when it is feasible; otherwise the problems take its
    // place. The strategies and the bounds follow in both cases.
    if (Grading.Feasible()) {
        out << tr({TMessageId::ScheduleFeasible, {Grading.TotalTime}}) << '\n';
    } else {
        out << tr(TMessageId::ScheduleInfeasible) << '\n';
        for (const TMessage& problem : Grading.Problems)
            out << "  " << tr(problem) << '\n';
    }
    out << '\n' << tr(TMessageId::ScheduleStrategies) << '\n';
    for (uint8_t s = 0; s < StrategyCount; ++s)
        out << "  " << tr(StrategyLine(s, Grading)) << '\n';
    out << tr({TMessageId::ScheduleBounds, {Grading.CriticalPath, Grading.WorkPerProcessor}}) << '\n';
    return out.str();
}

json ScheduleJson(const TRunTables& Tables, const TScheduleGrading& Grading, TLanguage Language) {
    json problems = json::array();
    for (const TMessage& problem : Grading.Problems)
        problems.push_back(Text(problem, Language));
    json strategies = json::array();
    // s is a uint8_t, which json stores as a number, where an output stream would write it as a
    // character.
    for (uint8_t s = 0; s < StrategyCount; ++s) {
        const std::optional<int>& time = Grading.StrategyTimes[s];
        strategies.push_back({{"strategy", s},
                              {"name", Text(StrategyName(s), Language)},
                              {"total_time", time ? json(*time) : json(nullptr)}});
    }
    // "total_time" follows the rule of ScheduleReport: null unless the schedule is feasible.
    // "problems" is written in either case, as an empty array when there are none.
    return {{"cpus", Tables.CPUCount},
            {"buses", Tables.BusCount},
            {"strategy", Tables.Strategy},
            {"feasible", Grading.Feasible()},
            {"problems", problems},
            {"total_time", Grading.Feasible() ? json(Grading.TotalTime) : json(nullptr)},
            {"strategies", strategies},
            {"critical_path", Grading.CriticalPath},
            {"work_per_processor", Grading.WorkPerProcessor}};
}
