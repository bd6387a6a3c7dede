// The reports of mvs-cli compare: the four strategies side by side, then their curves over 1..20 processors.
#include "CompareReports.h"

#include "Message.h"
#include "TeachingFigures.h"
#include "TextReports.h"
#include "Texts.h"

#include <functional>
#include <sstream>

using json = nlohmann::ordered_json;
using namespace mvs;
using Id = TMessageId;

namespace {

// A gap's cell: the figures of a run that could not be modelled are none.
TMessage TimeCell(const TComparisonPoint& Point) {
    // Gap() is asked before the optional is opened: dereferencing an empty TotalTime is undefined,
    // so a point that is no gap must carry a time.
    return Point.Gap() ? TMessage(Id::GapCell) : TMessage(Id::Verbatim, {*Point.TotalTime});
}

// Load is one of Point's own figures, passed apart so that the processor load and the bus load
// share this function. It is dereferenced for a modelled run, so it must be set whenever Point is
// no gap.
TMessage LoadCell(const TComparisonPoint& Point, const std::optional<double>& Load) {
    return Point.Gap() ? TMessage(Id::GapCell) : TMessage(Id::Verbatim, {FormatLoad(*Load)});
}

// Unlike LoadCell this hands the optional on unopened, because a modelled run may still lack a
// figure. FormatFigure words that case, which keeps it distinct from the gap's cell.
TMessage FigureCell(const TComparisonPoint& Point, const std::optional<double>& Figure) {
    return Point.Gap() ? TMessage(Id::GapCell) : TMessage(Id::Verbatim, {FormatFigure(Figure)});
}

// The number is the zero-based one that indexes Strategies and Curves, so a heading, a gap line
// and a table row agree on it.
std::string NumberedStrategy(int Strategy, TLanguage Language) {
    return Text({Id::StrategyNumbered, {Strategy}}, Language);
}

// A range of one count is written as a single number: 3 and 3 give "3", while 3 and 7 give "3..7".
std::string CpuRange(int From, int To) {
    return From == To ? std::to_string(From) : std::to_string(From) + ".." + std::to_string(To);
}

// The reasons of a curve's gaps, one line per run of processor counts with the same reason.
void PrintCurveGaps(std::ostream& Out, const TComparisonResult& Result, TLanguage Language) {
    const auto tr = [Language](const TMessage& Message) { return Text(Message, Language); };
    std::vector<std::string> lines;
    for (int s = 0; s < StrategyCount; ++s) {
        const auto& curve = Result.Curves[static_cast<size_t>(s)];
        // The header has no increment: p jumps past a whole run of equal points at the foot of the
        // loop.
        for (int p = 1; p <= ComparisonMaxCPUs;) {
            const TComparisonPoint& first = curve[static_cast<size_t>(p - 1)];
            int last = p;
            // Counts start at 1 and indexes at 0, so curve[last] is the point for last + 1
            // processors, the next one to join the run. The bound is tested first to keep that
            // index inside the curve. With the same gap at 1 and 2 and a modelled 3, last goes
            // from 1 to 2 and stops, and the line reads "1..2".
            while (last < ComparisonMaxCPUs && curve[static_cast<size_t>(last)].Gap() == first.Gap() &&
                   curve[static_cast<size_t>(last)].Reason == first.Reason)
                ++last;
            // Modelled points are grouped into runs as well, but a run is listed only when its
            // first point is a gap; the rest of the run shares that state.
            if (first.Gap())
                lines.push_back(NumberedStrategy(s, Language) + " , " + tr(Id::ProcessorsWord) + " " +
                                CpuRange(p, last) + " : " + tr(first.Reason));
            // last is never below p, so the walk moves on by at least one count and ends.
            p = last + 1;
        }
    }
    // Without gaps the caption would head an empty list, so nothing is written, not even the blank
    // line.
    if (lines.empty())
        return;
    Out << '\n' << tr(Id::NotModelledCaption) << " (" << tr(Id::GapCell) << ") :\n";
    for (const std::string& line : lines)
        Out << line << '\n';
}

void PrintStrategies(std::ostream& Out, const TComparisonResult& Result, TLanguage Language) {
    const auto tr = [Language](const TMessage& Message) { return Text(Message, Language); };
    // The header row fixes the order of the eight columns; the cells pushed for each strategy
    // below must follow it.
    std::vector<TCsvRow> rows{{tr(Id::NumberCaption), tr(Id::AssignmentStrategyCaption),
                               tr(Id::TotalTimeCaption), tr(Id::CPULoadCaption), tr(Id::BusLoadCaption),
                               tr(Id::SpeedupCaption), tr(Id::EfficiencyCaption), tr(Id::BestCaption)}};
    // Reasons are gathered while the rows are built but printed after the table, so one pass over
    // the strategies serves both.
    std::vector<std::string> gaps;
    for (int s = 0; s < StrategyCount; ++s) {
        const TComparisonPoint& point = Result.Strategies[static_cast<size_t>(s)];
        // The star marks the row whose number equals BestStrategy; a negative BestStrategy matches
        // no row and leaves the column blank.
        rows.push_back({std::to_string(s), tr(StrategyName(static_cast<uint8_t>(s))), tr(TimeCell(point)),
                        tr(LoadCell(point, point.CPULoad)), tr(LoadCell(point, point.BusLoad)),
                        tr(FigureCell(point, point.Speedup)), tr(FigureCell(point, point.Efficiency)),
                        s == Result.BestStrategy ? "*" : ""});
        if (point.Gap())
            gaps.push_back(NumberedStrategy(s, Language) + " , " + tr(Id::ProcessorsWord) + " " +
                           std::to_string(point.Cpus) + " , " + tr(Id::BusesWord) + " " +
                           std::to_string(point.Buses) + " : " + tr(point.Reason));
    }
    PrintTable(Out, rows);
    if (!gaps.empty()) {
        Out << '\n' << tr(Id::NotModelledCaption) << " (" << tr(Id::GapCell) << ") :\n";
        for (const std::string& line : gaps)
            Out << line << '\n';
    }
    Out << '\n';
    // A negative BestStrategy means that there is no best one. The return must come before the
    // lookup below, where a negative number cast to size_t would index far outside Strategies.
    if (Result.BestStrategy < 0) {
        Out << tr(Id::NoStrategySolvesCaption) << '\n';
        return;
    }
    const TComparisonPoint& best = Result.Strategies[static_cast<size_t>(Result.BestStrategy)];
    Out << tr(Id::FastestStrategyCaption) << " : "
        << tr(StrategyName(static_cast<uint8_t>(Result.BestStrategy))) << '\n';
    // TotalTime is opened without asking Gap(), so BestStrategy must name a strategy whose run was
    // modelled.
    Out << tr(Id::TotalTimeCaption) << " : " << *best.TotalTime << tr(TimeUnit) << '\n';
}

// One table of the curves: a row per processor count, a column per strategy, then the references.
void PrintCurveTable(std::ostream& Out, const TComparisonResult& Result, const std::string& Caption,
                     const std::vector<TMessageId>& References,
                     const std::function<TMessage(const TComparisonPoint&)>& Cell,
                     const std::function<std::vector<std::string>(int Cpus)>& ReferenceCells,
                     TLanguage Language) {
    // Cell chooses which figure of a point is shown, and ReferenceCells gives the closing cells of
    // a row. It must return as many cells as References has captions, in the same order, or the
    // row and the header no longer match.
    Out << '\n' << Caption << '\n';
    TCsvRow header{Text(Id::ProcessorCountCaption, Language), Text(Id::BusCountCaption, Language)};
    for (int s = 0; s < StrategyCount; ++s)
        header.push_back(NumberedStrategy(s, Language));
    for (const TMessageId reference : References)
        header.push_back(Text(reference, Language));
    std::vector<TCsvRow> rows{header};
    for (int p = 1; p <= ComparisonMaxCPUs; ++p) {
        // The bus count is worked out for each row, since it depends on the kind of curve and on p
        // as well as on Result.Buses.
        TCsvRow row{std::to_string(p), std::to_string(CurveBusCount(Result.Curve, p, Result.Buses))};
        for (int s = 0; s < StrategyCount; ++s)
            row.push_back(
                Text(Cell(Result.Curves[static_cast<size_t>(s)][static_cast<size_t>(p - 1)]), Language));
        const std::vector<std::string> references = ReferenceCells(p);
        row.insert(row.end(), references.begin(), references.end());
        rows.push_back(row);
    }
    PrintTable(Out, rows);
}

void PrintCurves(std::ostream& Out, const TComparisonResult& Result, TLanguage Language) {
    const auto tr = [Language](const TMessage& Message) { return Text(Message, Language); };
    Out << tr(Id::DependenceCaption) << " (1.." << ComparisonMaxCPUs << ")\n";
    // An Equal curve has no single bus count to print, so a caption takes its place. Otherwise
    // Result.Buses is printed, the same value CurveBusCount is given for each row.
    if (Result.Curve == TBusCurve::Equal)
        Out << tr(Id::BusCountCaption) << " : " << tr(Id::OnePerProcessorCaption) << '\n';
    else
        Out << tr(Id::BusCountCaption) << " : " << Result.Buses << ' ' << tr(Id::NoMoreThanProcessorsCaption)
            << '\n';
    // The curve tables head their columns with strategy numbers alone; this legend ties the
    // numbers to names.
    for (int s = 0; s < StrategyCount; ++s)
        Out << NumberedStrategy(s, Language) << " : " << tr(StrategyName(static_cast<uint8_t>(s))) << '\n';

    const std::string bound = FormatFigure(Result.SpeedupBound);
    // The bound on time is the same for any processor count, so the lambda ignores its argument
    // and the column repeats one value. TimeCell already has the signature of Cell and is passed
    // as it is; the other two tables need a lambda to pick their figure.
    PrintCurveTable(
        Out, Result, tr(Id::TotalTimeCaption) + " ," + tr(TimeUnit), {Id::BoundCaption}, TimeCell,
        [&](int) { return std::vector<std::string>{std::to_string(Result.UnlimitedTime)}; }, Language);
    PrintCurveTable(
        Out, Result, tr(Id::SpeedupCaption), {Id::IdealCaption, Id::BoundCaption},
        [](const TComparisonPoint& Point) { return FigureCell(Point, Point.Speedup); },
        [&](int Cpus) {
            // The ideal changes with the processor count while the bound was formatted once above.
            // Their order follows the two captions passed before.
            return std::vector<std::string>{FormatFigure(IdealSpeedup(Cpus)), bound};
        },
        Language);
    // This table has no references: an empty caption list goes with an empty row of cells, which
    // keeps header and rows equally wide.
    PrintCurveTable(
        Out, Result, tr(Id::EfficiencyCaption), {},
        [](const TComparisonPoint& Point) { return FigureCell(Point, Point.Efficiency); },
        [](int) { return std::vector<std::string>{}; }, Language);
    // A gap belongs to the point and not to one figure, so the same cells are gaps in all three
    // tables and one list after them is enough.
    PrintCurveGaps(Out, Result, Language);
}

// Both branches are spelled as json because the two sides of the conditional need a common type.
json Optional(const std::optional<double>& Value) {
    return Value ? json(*Value) : json(nullptr);
}

// Without this overload an optional int would convert to an optional double, and a time of 5 would
// be written as 5.0.
json Optional(const std::optional<int>& Value) {
    return Value ? json(*Value) : json(nullptr);
}

json Reason(const TComparisonPoint& Point, TLanguage Language) {
    return Point.Gap() ? json(Text(Point.Reason, Language)) : json(nullptr);
}

} // namespace

std::string CompareReport(const TComparisonResult& Result, const std::string& TaskList, TLanguage Language) {
    const auto tr = [Language](const TMessage& Message) { return Text(Message, Language); };
    std::ostringstream out;
    out << tr(Id::TaskSetCaption) << " : " << TaskList << '\n';
    out << tr(Id::ProcessorCountCaption) << " : " << Result.Cpus << '\n';
    out << tr(Id::BusCountCaption) << " : " << Result.Buses << "\n\n";
    PrintStrategies(out, Result, Language);

    out << '\n' << tr(Id::CanBeSolvedCaption) << '\n';
    out << tr(Id::OnOneProcessorCaption) << " : " << Result.OneProcessorTime << tr(TimeUnit) << '\n';
    out << tr(Id::UnlimitedCaption) << " : " << Result.UnlimitedTime << tr(TimeUnit) << '\n';
    out << tr(Id::SpeedupBoundCaption) << " : " << FormatFigure(Result.SpeedupBound) << "\n\n";

    PrintCurves(out, Result, Language);
    return out.str();
}

json CompareJson(const TComparisonResult& Result, TLanguage Language) {
    // json::array() makes an empty list come out as [] where a default json value would be null.
    json strategies = json::array();
    for (const TComparisonPoint& point : Result.Strategies)
        strategies.push_back({{"strategy", point.Strategy},
                              {"total_time", Optional(point.TotalTime)},
                              {"cpu_load", Optional(point.CPULoad)},
                              {"bus_load", Optional(point.BusLoad)},
                              {"speedup", Optional(point.Speedup)},
                              {"efficiency", Optional(point.Efficiency)},
                              {"reason", Reason(point, Language)}});
    // These three lists run in parallel: index k stands for k + 1 processors, so the first entry
    // belongs to one processor.
    json cpus = json::array(), buses = json::array(), ideal = json::array();
    for (int p = 1; p <= ComparisonMaxCPUs; ++p) {
        cpus.push_back(p);
        buses.push_back(CurveBusCount(Result.Curve, p, Result.Buses));
        ideal.push_back(IdealSpeedup(p));
    }
    json curves = json::array();
    for (size_t s = 0; s < Result.Curves.size(); ++s) {
        json times = json::array(), speedups = json::array(), efficiencies = json::array(),
             reasons = json::array();
        // Each point adds one entry to all four lists, null where there is no value, so an index
        // means the same point in every list.
        for (const TComparisonPoint& point : Result.Curves[s]) {
            times.push_back(Optional(point.TotalTime));
            speedups.push_back(Optional(point.Speedup));
            efficiencies.push_back(Optional(point.Efficiency));
            reasons.push_back(Reason(point, Language));
        }
        curves.push_back({{"strategy", s},
                          {"times", times},
                          {"speedups", speedups},
                          {"efficiencies", efficiencies},
                          {"reasons", reasons}});
    }
    // The nested pairs become an object whose keys keep this order, because the type is
    // ordered_json. A negative BestStrategy is written as null, so a reader never meets it as an
    // index.
    return {{"cpus", Result.Cpus},
            {"buses", Result.Buses},
            {"curve", BusCurveName(Result.Curve)},
            {"strategies", strategies},
            {"best_strategy", Result.BestStrategy < 0 ? json(nullptr) : json(Result.BestStrategy)},
            {"one_processor_time", Result.OneProcessorTime},
            {"unlimited_time", Result.UnlimitedTime},
            {"speedup_bound", Optional(Result.SpeedupBound)},
            {"curve_cpus", cpus},
            {"curve_buses", buses},
            {"ideal_speedups", ideal},
            {"curves", curves}};
}
