// The reports of mvs-cli compare: the four strategies side by side, then their curves over 1..20 processors.
#include "CompareReports.h"

#include "Language.h"
#include "TeachingFigures.h"
#include "TextReports.h"
#include "Texts.h"

#include <functional>
#include <sstream>

using json = nlohmann::ordered_json;
using namespace mvs;

namespace {

// Kept in Russian because it serves as a translation key: the cell functions return it raw, their
// callers put each cell through Translated, and the headings of the gap lists show the same
// translated word.
constexpr const char* GapCell = "нет";

// A point that is not a gap must carry TotalTime, since the value is dereferenced without a second
// test.
std::string TimeCell(const TComparisonPoint& Point) {
    return Point.Gap() ? GapCell : std::to_string(*Point.TotalTime);
}

// Load is one of Point's own loads, processors or buses, picked by the caller; Point itself only
// decides whether there is a figure to show. As with the time, a modelled point must have it set.
std::string LoadCell(const TComparisonPoint& Point, const std::optional<double>& Load) {
    return Point.Gap() ? GapCell : FormatLoad(*Load);
}

// Unlike a load, the figure goes to FormatFigure still optional, because a modelled run that took
// no time has no speedup or efficiency. That case is therefore kept apart from a gap in the table.
std::string FigureCell(const TComparisonPoint& Point, const std::optional<double>& Figure) {
    return Point.Gap() ? GapCell : FormatFigure(Figure);
}

// The number is joined on before the lookup, so Translated receives the whole phrase, such as
// "Стратегия 2", and not the bare word.
std::string StrategyName(int Strategy, TLanguage Language) {
    return Translated("Стратегия " + std::to_string(Strategy), Language);
}

// A run of one count prints as "3", a longer one as "3..7".
std::string CpuRange(int From, int To) {
    return From == To ? std::to_string(From) : std::to_string(From) + ".." + std::to_string(To);
}

// The reasons of a curve's gaps, one line per run of processor counts with the same reason.
void PrintCurveGaps(std::ostream& Out, const TComparisonResult& Result, TLanguage Language) {
    const auto tr = [Language](const std::string& Russian) { return Translated(Russian, Language); };
    std::vector<std::string> lines;
    for (int s = 0; s < StrategyCount; ++s) {
        const auto& curve = Result.Curves[static_cast<size_t>(s)];
        // The loop head has no step: the end of the body moves p past the whole run just handled.
        for (int p = 1; p <= ComparisonMaxCPUs;) {
            const TComparisonPoint& first = curve[static_cast<size_t>(p - 1)];
            int last = p;
            // Index i holds the point for i + 1 processors, so curve[last] is the neighbour after
            // last. If 1 and 2 processors share a reason and 3 is modelled, last goes from 1 to 2
            // and stops, the line says "1..2", and p continues at 3. Testing last against
            // ComparisonMaxCPUs first keeps the index inside the curve.
            while (last < ComparisonMaxCPUs && curve[static_cast<size_t>(last)].Gap() == first.Gap() &&
                   curve[static_cast<size_t>(last)].Reason == first.Reason)
                ++last;
            // Modelled stretches are walked as runs too, but leave no line.
            if (first.Gap())
                lines.push_back(StrategyName(s, Language) + " , " + tr("процессоров") + " " +
                                CpuRange(p, last) + " : " + tr(first.Reason));
            p = last + 1;
        }
    }
    // Lines are gathered before anything is printed so that a comparison without gaps gets no
    // heading.
    if (lines.empty())
        return;
    Out << '\n' << tr("Не смоделированы") << " (" << tr(GapCell) << ") :\n";
    for (const std::string& line : lines)
        Out << line << '\n';
}

void PrintStrategies(std::ostream& Out, const TComparisonResult& Result, TLanguage Language) {
    const auto tr = [Language](const std::string& Russian) { return Translated(Russian, Language); };
    std::vector<TCsvRow> rows{{"№", "Стратегия назначения", "Общее время решения", "Загрузка процессоров , %",
                               "Загрузка шин , %", "Ускорение", "Эффективность", "Лучшая"}};
    // Filled while the rows are built and printed after the table, so the reasons do not break
    // into it.
    std::vector<std::string> gaps;
    for (int s = 0; s < StrategyCount; ++s) {
        // The loop counter is at once the index in Strategies, the number shown and the value
        // compared with BestStrategy, so the points must stand in order of strategy number. A
        // negative BestStrategy equals no s and leaves the last column empty in every row.
        const TComparisonPoint& point = Result.Strategies[static_cast<size_t>(s)];
        rows.push_back({std::to_string(s), tr(StrategyText(static_cast<uint8_t>(s))), tr(TimeCell(point)),
                        tr(LoadCell(point, point.CPULoad)), tr(LoadCell(point, point.BusLoad)),
                        tr(FigureCell(point, point.Speedup)), tr(FigureCell(point, point.Efficiency)),
                        s == Result.BestStrategy ? "*" : ""});
        if (point.Gap())
            gaps.push_back(StrategyName(s, Language) + " , " + tr("процессоров") + " " +
                           std::to_string(point.Cpus) + " , " + tr("шин") + " " +
                           std::to_string(point.Buses) + " : " + tr(point.Reason));
    }
    PrintTable(Out, rows, Language);
    if (!gaps.empty()) {
        Out << '\n' << tr("Не смоделированы") << " (" << tr(GapCell) << ") :\n";
        for (const std::string& line : gaps)
            Out << line << '\n';
    }
    Out << '\n';
    // A negative BestStrategy means no strategy solved the tasks. The return has to come before
    // the lookup below, where the cast to size_t would turn -1 into a huge index.
    if (Result.BestStrategy < 0) {
        Out << tr("Ни одна стратегия не решает данный набор задач на этой конфигурации") << '\n';
        return;
    }
    const TComparisonPoint& best = Result.Strategies[static_cast<size_t>(Result.BestStrategy)];
    Out << tr("Данный набор задач наиболее быстро решает стратегия") << " : "
        << tr(StrategyText(static_cast<uint8_t>(Result.BestStrategy))) << '\n';
    // The best strategy must be a modelled point, not a gap, for this dereference to hold.
    Out << tr("Общее время решения") << " : " << *best.TotalTime << TimeUnit << '\n';
}

// One table of the curves: a row per processor count, a column per strategy, then the references.
void PrintCurveTable(std::ostream& Out, const TComparisonResult& Result, const std::string& Caption,
                     const std::vector<std::string>& References,
                     const std::function<std::string(const TComparisonPoint&)>& Cell,
                     const std::function<std::vector<std::string>(int Cpus)>& ReferenceCells,
                     TLanguage Language) {
    Out << '\n' << Caption << '\n';
    TCsvRow header{"Процессоров", "Шин"};
    for (int s = 0; s < StrategyCount; ++s)
        header.push_back(StrategyName(s, Language));
    // The references follow the strategies both here and in each row, so ReferenceCells must
    // return exactly as many cells as References has captions, or the columns shift.
    header.insert(header.end(), References.begin(), References.end());
    std::vector<TCsvRow> rows{header};
    for (int p = 1; p <= ComparisonMaxCPUs; ++p) {
        // The bus count is worked out for each row from the curve's rule, so the column shows what
        // the points in that row stand for, not just the configured number.
        TCsvRow row{std::to_string(p), std::to_string(CurveBusCount(Result.Curve, p, Result.Buses))};
        // Cell may return the Russian gap word, hence the translation here; the reference cells
        // are added as they come.
        for (int s = 0; s < StrategyCount; ++s)
            row.push_back(Translated(Cell(Result.Curves[static_cast<size_t>(s)][static_cast<size_t>(p - 1)]),
                                     Language));
        const std::vector<std::string> references = ReferenceCells(p);
        row.insert(row.end(), references.begin(), references.end());
        rows.push_back(row);
    }
    PrintTable(Out, rows, Language);
}

void PrintCurves(std::ostream& Out, const TComparisonResult& Result, TLanguage Language) {
    const auto tr = [Language](const std::string& Russian) { return Translated(Russian, Language); };
    Out << tr("Зависимость от числа процессоров") << " (1.." << ComparisonMaxCPUs << ")\n";
    if (Result.Curve == TBusCurve::Equal)
        Out << tr("Шин") << " : " << tr("по числу процессоров") << '\n';
    else
        Out << tr("Шин") << " : " << Result.Buses << ' ' << tr("(не больше числа процессоров)") << '\n';
    // A legend for the tables below, whose column headings give only the strategy numbers.
    for (int s = 0; s < StrategyCount; ++s)
        Out << StrategyName(s, Language) << " : " << tr(StrategyText(static_cast<uint8_t>(s))) << '\n';

    // The bound does not depend on the processor count, so it is formatted once and repeated in
    // every row of the speedup table.
    const std::string bound = FormatFigure(Result.SpeedupBound);
    PrintCurveTable(
        Out, Result, tr("Общее время решения") + " ," + TimeUnit, {"Предел"}, TimeCell,
        [&](int) { return std::vector<std::string>{std::to_string(Result.UnlimitedTime)}; }, Language);
    PrintCurveTable(
        Out, Result, tr("Ускорение"), {"Идеальное", "Предел"},
        [](const TComparisonPoint& Point) { return FigureCell(Point, Point.Speedup); },
        [&](int Cpus) {
            // The order matches the captions: the ideal value changes with the row, the bound
            // stays the same.
            return std::vector<std::string>{FormatFigure(IdealSpeedup(Cpus)), bound};
        },
        Language);
    // This table has no references, so the caption list and the cell list are both empty and the
    // rows keep the header's width.
    PrintCurveTable(
        Out, Result, tr("Эффективность"), {},
        [](const TComparisonPoint& Point) { return FigureCell(Point, Point.Efficiency); },
        [](int) { return std::vector<std::string>{}; }, Language);
    // Printed once for all three tables: their cells test the same Gap(), so the same places are
    // empty in each.
    PrintCurveGaps(Out, Result, Language);
}

// Both branches are wrapped in json because the conditional operator needs one common type for a
// number and null.
json Optional(const std::optional<double>& Value) {
    return Value ? json(*Value) : json(nullptr);
}

// Without this overload an optional int would convert to an optional double, and whole times would
// be stored as floating-point numbers.
json Optional(const std::optional<int>& Value) {
    return Value ? json(*Value) : json(nullptr);
}

// Null marks a modelled point, so a reader can tell a gap by its reason alone.
json Reason(const TComparisonPoint& Point, TLanguage Language) {
    return Point.Gap() ? json(Translated(Point.Reason, Language)) : json(nullptr);
}

} // namespace

// Builds the whole text in memory and returns it: configuration, strategies side by side, the two
// limiting times with the speedup bound, then the curves. The helpers write into the same stream
// and partly supply their own blank lines, so a change of order also changes the spacing.
std::string CompareReport(const TComparisonResult& Result, const std::string& TaskList, TLanguage Language) {
    const auto tr = [Language](const std::string& Russian) { return Translated(Russian, Language); };
    std::ostringstream out;
    out << tr("Набор задач") << " : " << TaskList << '\n';
    out << tr("Процессоров") << " : " << Result.Cpus << '\n';
    out << tr("Шин") << " : " << Result.Buses << "\n\n";
    PrintStrategies(out, Result, Language);

    out << '\n' << tr("Данный набор задач может быть решен") << '\n';
    out << tr("на одном процессоре за") << " : " << Result.OneProcessorTime << TimeUnit << '\n';
    out << tr("при \"неограниченных\" аппаратных ресурсах") << " : " << Result.UnlimitedTime << TimeUnit
        << '\n';
    out << tr("Предельное ускорение") << " : " << FormatFigure(Result.SpeedupBound) << "\n\n";

    PrintCurves(out, Result, Language);
    return out.str();
}

json CompareJson(const TComparisonResult& Result, TLanguage Language) {
    // Made as an array explicitly: a default json value is null and would be printed as null, not
    // [], if nothing were added.
    json strategies = json::array();
    for (const TComparisonPoint& point : Result.Strategies)
        strategies.push_back({{"strategy", point.Strategy},
                              {"total_time", Optional(point.TotalTime)},
                              {"cpu_load", Optional(point.CPULoad)},
                              {"bus_load", Optional(point.BusLoad)},
                              {"speedup", Optional(point.Speedup)},
                              {"efficiency", Optional(point.Efficiency)},
                              {"reason", Reason(point, Language)}});
    // Three parallel arrays, in step with every curve: position p - 1 belongs to p processors, so
    // the first entry is for one processor.
    json cpus = json::array(), buses = json::array(), ideal = json::array();
    for (int p = 1; p <= ComparisonMaxCPUs; ++p) {
        cpus.push_back(p);
        buses.push_back(CurveBusCount(Result.Curve, p, Result.Buses));
        ideal.push_back(IdealSpeedup(p));
    }
    json curves = json::array();
    for (size_t s = 0; s < Result.Curves.size(); ++s) {
        // Every point adds one entry to each of the four arrays, null where it has no value. That
        // keeps the positions aligned with curve_cpus; skipping a gap would shift all later
        // points.
        json times = json::array(), speedups = json::array(), efficiencies = json::array(),
             reasons = json::array();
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
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, and
    // the ordered json type keeps the keys in the order written here.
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
