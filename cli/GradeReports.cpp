// mvs-cli grade: a hand-made node table graded against the run, as text or JSON.
#include "GradeReports.h"

#include "Errors.h"
#include "RunLogText.h"
#include "RunTrace.h"
#include "TextReports.h"
#include "TraceReports.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using json = nlohmann::ordered_json;
using namespace mvs;

namespace {

// A node table of the largest run is a few hundred kilobytes; more is not an answer.
constexpr std::uintmax_t MaxAnswerSize = 16 << 20;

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
    const TMessage cell(TMessageId::GradeCell,
                        {d.Task, d.Node, TMessage(ColumnCaption(d.Column)), given, d.Expected});
    return Text(d.Line == 0 ? cell : TMessage(TMessageId::GradeCellAtLine, {d.Line, cell}), Language);
}

// The tick the first wrong node was taken at, and the decisions of that tick: the step-through's sentences.
int TakenAt(const TDecisionSystem& System, const TCellDifference& First) {
    return TRunTrace(System, *System.RunLog()).Node(First.Slot, First.Node).TakenAt;
}

std::vector<const TRunEvent*> Decisions(const TDecisionSystem& System, int Tick) {
    std::vector<const TRunEvent*> decisions;
    for (const TRunEvent& e : System.RunLog()->Events())
        if (e.Time == Tick && e.Kind == TRunEventKind::Take)
            decisions.push_back(&e);
    return decisions;
}

} // namespace

TGrading GradeAnswerFile(const std::string& FileName, const TRunTables& Tables) {
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(FileName, error);
    const std::uintmax_t size = regular ? std::filesystem::file_size(FileName, error) : 0;
    std::ifstream in(FileName, std::ios::binary);
    std::ostringstream text;
    if (regular && !error && size <= MaxAnswerSize && in)
        text << in.rdbuf();
    if (!regular || error || size > MaxAnswerSize || !in)
        throw MvsError(TMessage(TMessageId::AnswerNotRead, {FileName}));
    try {
        return GradeAnswer(ParseAnswer(text.str()), Tables);
    } catch (const AnswerError& refused) {
        throw MvsError(TMessage(TMessageId::AnswerAt, {FileName, refused.Line, refused.Message}));
    }
}

std::string GradeReport(const TDecisionSystem& System, const TRunTables& Tables, const TGrading& Grading,
                        TLanguage Language) {
    std::ostringstream out;
    out << RunHeader(Tables, Language);
    out << Text(TMessage(TMessageId::GradeScore, {Grading.Right, Grading.All}), Language) << '\n';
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
    for (const TRunEvent* e : Decisions(System, tick))
        out << "  " << EventText(System, *System.RunLog(), *e, Language) << '\n';
    return out.str();
}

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
