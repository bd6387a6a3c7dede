// Teaching figures of a finished run: what the processors gained over a single one.
#include "TeachingFigures.h"

#include "Portability.h"

namespace mvs {

// Turns a run's task times, total time and processor count into speedup and efficiency, which stay
// optional until FormatFigure writes them as text.
long OneProcessorTime(const TDecisionSystem& System) {
    long sum = 0;
    for (int t = 1; t <= System.TaskCount(); ++t)
        sum += System.Task(t).MaxTime;
    return sum;
}

std::optional<TTeachingFigures> TeachingFigures(const TDecisionSystem& System) {
    // Both values are divisors below, so either being zero means no figures.
    if (System.TotalTime() == 0 || System.CPUCount() == 0)
        return std::nullopt;
    TTeachingFigures figures;
    // The cast keeps the fraction: task times summing to 30 over a total of 20 give 1.5, and on 2
    // processors an efficiency of 0.75.
    figures.Speedup = static_cast<double>(OneProcessorTime(System)) / System.TotalTime();
    figures.Efficiency = figures.Speedup / System.CPUCount();
    return figures;
}

std::string FormatFigure(std::optional<double> Figure) {
    if (!Figure)
        return "-";
    const std::string text = FixedText(*Figure, 2);
    return text.empty() ? "-" : text;
}

std::string SpeedupText(const TDecisionSystem& System) {
    const std::optional<TTeachingFigures> figures = TeachingFigures(System);
    return FormatFigure(figures ? std::optional(figures->Speedup) : std::nullopt);
}

std::string EfficiencyText(const TDecisionSystem& System) {
    const std::optional<TTeachingFigures> figures = TeachingFigures(System);
    return FormatFigure(figures ? std::optional(figures->Efficiency) : std::nullopt);
}

} // namespace mvs
