// The comparison of the strategies as one CSV table.
#include "ComparisonCsv.h"

#include "TeachingFigures.h"
#include "Texts.h"

#include <string>

namespace mvs {

namespace {

// Turns a finished comparison into rows of text cells. The three helpers map an absent figure to
// an empty cell, and one row builder serves both parts, so side-by-side rows and curve rows have
// the same fifteen columns. The curves follow strategy by strategy, with the processors rising.
std::string CsvNumber(const std::optional<int>& Value) {
    return Value ? std::to_string(*Value) : "";
}

std::string CsvLoad(const std::optional<double>& Value) {
    return Value ? FormatLoadPlain(*Value) : "";
}

std::string CsvFigure(const std::optional<double>& Value) {
    return Value ? FormatFigure(Value) : "";
}

} // namespace

std::vector<TCsvRow> CompareCsvRows(const TComparisonResult& Result, const std::string& TaskList,
                                    TLanguage Language) {
    std::vector<TCsvRow> rows{{"part", "strategy", "cpus", "buses", "total_time", "cpu_load", "bus_load",
                               "speedup", "efficiency", "best", "ideal_speedup", "unlimited_time",
                               "speedup_bound", "reason", "tasks"}};
    const std::string bound = CsvFigure(Result.SpeedupBound);
    // The cells stand in the header's order, which nothing checks: a new column needs its name
    // above and its cell here at the same place.
    const auto row = [&](const char* Part, const TComparisonPoint& Point, const std::string& Best) {
        rows.push_back({Part, std::to_string(Point.Strategy), std::to_string(Point.Cpus),
                        std::to_string(Point.Buses), CsvNumber(Point.TotalTime), CsvLoad(Point.CPULoad),
                        CsvLoad(Point.BusLoad), CsvFigure(Point.Speedup), CsvFigure(Point.Efficiency), Best,
                        FormatFigure(IdealSpeedup(Point.Cpus)), std::to_string(Result.UnlimitedTime), bound,
                        Text(Point.Reason, Language), TaskList});
    };
    // Every strategy of the best one's time is best too; -1 when every strategy is a gap.
    const int bestTime =
        Result.BestStrategy < 0
            ? -1
            : Result.Strategies[static_cast<std::size_t>(Result.BestStrategy)].TotalTime.value_or(-1);
    // Times 40, 36, 36 and a gap give 0, 1, 1, 0: a gap has no time to match, even when bestTime
    // is -1.
    for (const TComparisonPoint& point : Result.Strategies)
        row("strategies", point, point.TotalTime && *point.TotalTime == bestTime ? "1" : "0");
    // Best is judged on the given configuration alone, so curve rows leave it empty.
    for (const auto& curve : Result.Curves)
        for (const TComparisonPoint& point : curve)
            row("curve", point, "");
    return rows;
}

} // namespace mvs
