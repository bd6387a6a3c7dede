// The reports of mvs-cli compare: the four strategies side by side, then their curves over 1..20 processors.
#include "CompareReports.h"

#include "TeachingFigures.h"
#include "TextReports.h"
#include "Texts.h"

#include <functional>
#include <sstream>

using json = nlohmann::ordered_json;
using namespace mvs;

namespace {

constexpr const char* GapCell = "нет";

std::string TimeCell(const TComparisonPoint& Point) {
    return Point.Gap() ? GapCell : std::to_string(*Point.TotalTime);
}

std::string LoadCell(const TComparisonPoint& Point, const std::optional<double>& Load) {
    return Point.Gap() ? GapCell : FormatLoad(*Load);
}

std::string FigureCell(const TComparisonPoint& Point, const std::optional<double>& Figure) {
    return Point.Gap() ? GapCell : FormatFigure(Figure);
}

std::string StrategyName(int Strategy) {
    return "Стратегия " + std::to_string(Strategy);
}

std::string CpuRange(int From, int To) {
    return From == To ? std::to_string(From) : std::to_string(From) + ".." + std::to_string(To);
}

// The reasons of a curve's gaps, one line per run of processor counts with the same reason.
void PrintCurveGaps(std::ostream& Out, const TComparisonResult& Result) {
    std::vector<std::string> lines;
    for (int s = 0; s < StrategyCount; ++s) {
        const auto& curve = Result.Curves[static_cast<size_t>(s)];
        for (int p = 1; p <= ComparisonMaxCPUs;) {
            const TComparisonPoint& first = curve[static_cast<size_t>(p - 1)];
            int last = p;
            while (last < ComparisonMaxCPUs && curve[static_cast<size_t>(last)].Gap() == first.Gap() &&
                   curve[static_cast<size_t>(last)].Reason == first.Reason)
                ++last;
            if (first.Gap())
                lines.push_back(StrategyName(s) + " , процессоров " + CpuRange(p, last) + " : " +
                                first.Reason);
            p = last + 1;
        }
    }
    if (lines.empty())
        return;
    Out << "\nНе смоделированы (" << GapCell << ") :\n";
    for (const std::string& line : lines)
        Out << line << '\n';
}

void PrintStrategies(std::ostream& Out, const TComparisonResult& Result) {
    std::vector<TCsvRow> rows{{"№", "Стратегия назначения", "Общее время решения", "Загрузка процессоров , %",
                               "Загрузка шин , %", "Ускорение", "Эффективность", "Лучшая"}};
    std::vector<std::string> gaps;
    for (int s = 0; s < StrategyCount; ++s) {
        const TComparisonPoint& point = Result.Strategies[static_cast<size_t>(s)];
        rows.push_back({std::to_string(s), StrategyText(static_cast<uint8_t>(s)), TimeCell(point),
                        LoadCell(point, point.CPULoad), LoadCell(point, point.BusLoad),
                        FigureCell(point, point.Speedup), FigureCell(point, point.Efficiency),
                        s == Result.BestStrategy ? "*" : ""});
        if (point.Gap())
            gaps.push_back(StrategyName(s) + " , процессоров " + std::to_string(point.Cpus) + " , шин " +
                           std::to_string(point.Buses) + " : " + point.Reason);
    }
    PrintTable(Out, rows);
    if (!gaps.empty()) {
        Out << "\nНе смоделированы (" << GapCell << ") :\n";
        for (const std::string& line : gaps)
            Out << line << '\n';
    }
    Out << '\n';
    if (Result.BestStrategy < 0) {
        Out << "Ни одна стратегия не решает данный набор задач на этой конфигурации\n";
        return;
    }
    const TComparisonPoint& best = Result.Strategies[static_cast<size_t>(Result.BestStrategy)];
    Out << "Данный набор задач наиболее быстро решает стратегия : "
        << StrategyText(static_cast<uint8_t>(Result.BestStrategy)) << '\n';
    Out << "Общее время решения : " << *best.TotalTime << TimeUnit << '\n';
}

// One table of the curves: a row per processor count, a column per strategy, then the references.
void PrintCurveTable(std::ostream& Out, const TComparisonResult& Result, const std::string& Caption,
                     const std::vector<std::string>& References,
                     const std::function<std::string(const TComparisonPoint&)>& Cell,
                     const std::function<std::vector<std::string>(int Cpus)>& ReferenceCells) {
    Out << '\n' << Caption << '\n';
    TCsvRow header{"Процессоров", "Шин"};
    for (int s = 0; s < StrategyCount; ++s)
        header.push_back(StrategyName(s));
    header.insert(header.end(), References.begin(), References.end());
    std::vector<TCsvRow> rows{header};
    for (int p = 1; p <= ComparisonMaxCPUs; ++p) {
        TCsvRow row{std::to_string(p), std::to_string(CurveBusCount(Result.Curve, p, Result.Buses))};
        for (int s = 0; s < StrategyCount; ++s)
            row.push_back(Cell(Result.Curves[static_cast<size_t>(s)][static_cast<size_t>(p - 1)]));
        const std::vector<std::string> references = ReferenceCells(p);
        row.insert(row.end(), references.begin(), references.end());
        rows.push_back(row);
    }
    PrintTable(Out, rows);
}

void PrintCurves(std::ostream& Out, const TComparisonResult& Result) {
    Out << "Зависимость от числа процессоров (1.." << ComparisonMaxCPUs << ")\n";
    if (Result.Curve == TBusCurve::Equal)
        Out << "Шин : по числу процессоров\n";
    else
        Out << "Шин : " << Result.Buses << " (не больше числа процессоров)\n";
    for (int s = 0; s < StrategyCount; ++s)
        Out << StrategyName(s) << " : " << StrategyText(static_cast<uint8_t>(s)) << '\n';

    const std::string bound = FormatFigure(Result.SpeedupBound);
    PrintCurveTable(Out, Result, std::string("Общее время решения ,") + TimeUnit, {"Предел"}, TimeCell,
                    [&](int) { return std::vector<std::string>{std::to_string(Result.UnlimitedTime)}; });
    PrintCurveTable(
        Out, Result, "Ускорение", {"Идеальное", "Предел"},
        [](const TComparisonPoint& Point) { return FigureCell(Point, Point.Speedup); },
        [&](int Cpus) {
            return std::vector<std::string>{FormatFigure(IdealSpeedup(Cpus)), bound};
        });
    PrintCurveTable(
        Out, Result, "Эффективность", {},
        [](const TComparisonPoint& Point) { return FigureCell(Point, Point.Efficiency); },
        [](int) { return std::vector<std::string>{}; });
    PrintCurveGaps(Out, Result);
}

json Optional(const std::optional<double>& Value) {
    return Value ? json(*Value) : json(nullptr);
}

json Optional(const std::optional<int>& Value) {
    return Value ? json(*Value) : json(nullptr);
}

json Reason(const TComparisonPoint& Point) {
    return Point.Gap() ? json(Point.Reason) : json(nullptr);
}

} // namespace

std::string CompareReport(const TComparisonResult& Result, const std::string& TaskList) {
    std::ostringstream out;
    out << "Набор задач : " << TaskList << '\n';
    out << "Процессоров : " << Result.Cpus << '\n';
    out << "Шин : " << Result.Buses << "\n\n";
    PrintStrategies(out, Result);

    out << "\nДанный набор задач может быть решен\n";
    out << "на одном процессоре за : " << Result.OneProcessorTime << TimeUnit << '\n';
    out << "при \"неограниченных\" аппаратных ресурсах : " << Result.UnlimitedTime << TimeUnit << '\n';
    out << "Предельное ускорение : " << FormatFigure(Result.SpeedupBound) << "\n\n";

    PrintCurves(out, Result);
    return out.str();
}

json CompareJson(const TComparisonResult& Result) {
    json strategies = json::array();
    for (const TComparisonPoint& point : Result.Strategies)
        strategies.push_back({{"strategy", point.Strategy},
                              {"total_time", Optional(point.TotalTime)},
                              {"cpu_load", Optional(point.CPULoad)},
                              {"bus_load", Optional(point.BusLoad)},
                              {"speedup", Optional(point.Speedup)},
                              {"efficiency", Optional(point.Efficiency)},
                              {"reason", Reason(point)}});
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
        for (const TComparisonPoint& point : Result.Curves[s]) {
            times.push_back(Optional(point.TotalTime));
            speedups.push_back(Optional(point.Speedup));
            efficiencies.push_back(Optional(point.Efficiency));
            reasons.push_back(Reason(point));
        }
        curves.push_back({{"strategy", s},
                          {"times", times},
                          {"speedups", speedups},
                          {"efficiencies", efficiencies},
                          {"reasons", reasons}});
    }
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
