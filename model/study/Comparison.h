// The four strategies side by side on one configuration, and how each scales over 1..20 processors.
#pragma once

#include "DecisionSystem.h"
#include "Message.h"
#include "ParallelRuns.h"
#include "TaskSet.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mvs {

// The curves run over 1..ComparisonMaxCPUs processors.
constexpr int ComparisonMaxCPUs = MaxCPUs;
// The runs of a comparison: each strategy on the given configuration, then each strategy's curve.
constexpr int ComparisonRunCount = StrategyCount * (1 + ComparisonMaxCPUs);

// The buses of a curve: Fixed keeps the given count, but never more buses than processors; Equal has as
// many buses as processors.
enum class TBusCurve { Fixed, Equal };

// The buses of the curve's point on Cpus processors, given Buses.
int CurveBusCount(TBusCurve Curve, int Cpus, int Buses);
// "fixed" and "equal", as mvs-cli and its JSON name them.
const char* BusCurveName(TBusCurve Curve);
std::optional<TBusCurve> BusCurveFromName(const std::string& Name);

// One modelled configuration. A run that cannot be modelled (a RunError, a run past the clock included) is
// a gap: its figures are none, never 0, and Reason holds the error's message.
struct TComparisonPoint {
    uint8_t Strategy = 0;
    int Cpus = 0;
    int Buses = 0;
    std::optional<int> TotalTime;
    std::optional<double> CPULoad;
    std::optional<double> BusLoad;
    // Also none for a run that took no time, which gained nothing that can be measured.
    std::optional<double> Speedup;
    std::optional<double> Efficiency;
    TMessage Reason;

    bool Gap() const { return !TotalTime; }
    bool operator==(const TComparisonPoint&) const = default;
};

struct TComparisonResult {
    int Cpus = 0;
    int Buses = 0;
    TBusCurve Curve = TBusCurve::Fixed;
    // Strategy s on Cpus processors and Buses buses at s.
    std::array<TComparisonPoint, StrategyCount> Strategies{};
    // The strategy of the shortest time there; among equal times the lower strategy number. -1 when every
    // strategy is a gap.
    int BestStrategy = -1;
    // Curves[s][P - 1]: strategy s on P processors and CurveBusCount(Curve, P, Buses) buses.
    std::array<std::array<TComparisonPoint, ComparisonMaxCPUs>, StrategyCount> Curves{};
    // The task set on one processor (the sum of the MaxTimes, in full width) and on unlimited hardware (the
    // largest MinTime, the critical path's bound), and the speedup that bound allows: OneProcessorTime /
    // UnlimitedTime, none when that is 0.
    long OneProcessorTime = 0;
    int UnlimitedTime = 0;
    std::optional<double> SpeedupBound;
    // Stopped before every configuration was modelled; the points mean nothing then.
    bool Cancelled = false;

    bool operator==(const TComparisonResult&) const = default;
};

// The speedup of Cpus processors that never wait: Cpus.
inline double IdealSpeedup(int Cpus) {
    return Cpus;
}

// Called after every modelled configuration, gaps included, with its strategy, processors, buses and the
// runs done so far (1..ComparisonRunCount); one call at a time but from any of the comparison's threads.
using TComparisonProgress = std::function<void(uint8_t Strategy, int Cpus, int Buses, int Done)>;

// Models Tasks with default priorities and without time lines: each strategy on Cpus x Buses, and each on
// 1..ComparisonMaxCPUs processors with the buses of Curve, on Options.Jobs threads. The answer is the same
// for any thread count. Throws what is not a gap: the analysis's TaskFileError, std::invalid_argument for a
// configuration outside the model's tables (the first in the runs' order). A stop gives a result marked
// Cancelled.
TComparisonResult RunComparison(const TTaskSet& Tasks, int Cpus, int Buses, TBusCurve Curve,
                                const TComparisonProgress& Progress = {},
                                const TParallelOptions& Options = {});

} // namespace mvs
