// Teaching figures of a finished run: what the processors gained over a single one.
#pragma once

#include "DecisionSystem.h"

#include <optional>
#include <string>

namespace mvs {

struct TTeachingFigures {
    // S: the task set's time on one processor over the run's solution time.
    double Speedup = 0;
    // E = S / processors.
    double Efficiency = 0;
};

// The sum of MaxTime over the run's tasks, in full width (not cut to 16 bits).
long OneProcessorTime(const TDecisionSystem& System);

// The figures of a finished run; none when its TotalTime is 0, since a run that took no time
// gained nothing that can be measured.
std::optional<TTeachingFigures> TeachingFigures(const TDecisionSystem& System);

// A figure with two decimals and a point whatever the locale: "1.85"; "-" for none.
std::string FormatFigure(std::optional<double> Figure);

// The two figures of a finished run as the windows and reports write them: "1.35", or "-" without figures.
std::string SpeedupText(const TDecisionSystem& System);
std::string EfficiencyText(const TDecisionSystem& System);

} // namespace mvs
