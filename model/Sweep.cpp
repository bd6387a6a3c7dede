// The summary sweep and the optimal configuration search, shared by the windows and the command-line tool.
#include "Sweep.h"

#include "DecisionSystem.h"
#include "Errors.h"

namespace mvs {

namespace {

// When OverLimit is set, TotalTime and CPULoad are zeros rather than measurements, so test the
// flag before comparing them: a time of 0 would win any search for the shortest.
struct TRunFigures {
    uint16_t TotalTime = 0;
    double CPULoad = 0;
    uint8_t Strategy = 0;
    bool OverLimit = false;
};

// Builds a new system for each call, so no run starts from another's state. Only ClockLimitError
// becomes a result; other exceptions reach the caller.
TRunFigures RunConfiguration(const TTaskSet& tasks, int cpus, int buses, uint8_t strategy) {
    TDecisionSystem system(static_cast<uint8_t>(cpus), static_cast<uint8_t>(buses), strategy, tasks,
                           DefaultTaskPriorities());
    try {
        system.Run();
    } catch (const ClockLimitError&) {
        return {0, 0, strategy, true};
    }
    return {system.TotalTime(), system.CPULoad(), system.Strategy(), false};
}

} // namespace

TSweepResult RunSweep(const TTaskSet& Tasks, uint8_t Strategy,
                      const TSweepProgress& Progress, TSweepResult* Partial) {
    TSweepResult local;
    // With Partial, cells go straight into the caller's object, so those already finished can be
    // read from Progress and remain there if a run or Progress throws.
    TSweepResult& result = Partial ? *Partial : local;
    result = TSweepResult{};
    int done = 0;
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j) {
            const TRunFigures run = RunConfiguration(Tasks, i, j, Strategy);
            const uint16_t time = run.TotalTime;
            result.Times[i][j] = time;
            result.OverLimit[i][j] = run.OverLimit;
            // Strict: among equal times the fewest processors, then the fewest buses, win.
            if (!run.OverLimit && time < result.BestTime) {
                result.BestTime = time;
                result.BestCPUs = static_cast<uint8_t>(i);
                result.BestBuses = static_cast<uint8_t>(j);
            }
            if (Progress)
                Progress(i, j, ++done);
        }
    return result;
}

// Cpus and Buses count from 1, as RunSweep fills the tables.
std::string SweepCellText(const TSweepResult& Result, int Cpus, int Buses) {
    return Result.OverLimit[Cpus][Buses] ? "> " + std::to_string(SweepLimitTime)
                                         : std::to_string(Result.Times[Cpus][Buses]);
}

namespace {

bool Accepts(uint8_t criterion, const TSearchResult& best, int i, int j, uint16_t t, double load,
             uint16_t required) {
    // An equal pair counts as fewer, so a later strategy can replace an earlier one. With 3
    // processors and 2 buses as best, 2/2 and 3/2 pass, 3/3 does not.
    const bool fewer = best.BestCPUCount > i || (best.BestCPUCount == i && best.BestBusCount >= j);
    switch (criterion) {
    case CriterionMinTime:
        return t <= required && t <= best.BestTime && (t < best.BestTime || fewer);
    case CriterionMinCPUs:
        return t <= required && fewer;
    case CriterionMaxLoad:
        // Strict, so among equal loads the first one tried stays.
        return t <= required && load > best.BestLoad;
    default:
        return false;
    }
}

} // namespace

TSearchResult RunOptimalSearch(const TTaskSet& Tasks, uint16_t RequiredTime, uint8_t Criterion,
                               const TSearchCallback& Progress) {
    const int maxCPUs = SearchMaxCPUCount(static_cast<uint8_t>(Tasks.Count()));
    TSearchResult best;
    // One more than the loop reaches, so the first run within RequiredTime passes as fewer, even
    // when it takes exactly RequiredTime.
    best.BestCPUCount = static_cast<uint8_t>(maxCPUs + 1);
    best.BestBusCount = static_cast<uint8_t>(maxCPUs);
    best.BestTime = RequiredTime;
    best.BestLoad = 0;
    int steps = 0;
    for (uint8_t strategy : SearchStrategyOrder)
        for (int i = 1; i <= maxCPUs; ++i) {
            for (int j = 1; j <= i; ++j) {
                const TRunFigures run = RunConfiguration(Tasks, i, j, strategy);
                if (!run.OverLimit && Accepts(Criterion, best, i, j, run.TotalTime, run.CPULoad, RequiredTime)) {
                    best.BestCPUCount = static_cast<uint8_t>(i);
                    best.BestBusCount = static_cast<uint8_t>(j);
                    best.BestStrategy = run.Strategy;
                    best.BestTime = run.TotalTime;
                    best.BestLoad = run.CPULoad;
                    best.Found = true;
                }
                // The last bus count already reports its processor count as done: for 2
                // processors, the first strategy reports step 1, then 2.
                const bool last = j == i;
                // A false return from Progress drops even a configuration already found.
                if (Progress && !Progress({strategy, i, j, steps + (last ? 1 : 0)}))
                    return TSearchResult{};
            }
            ++steps;
        }
    // Keeps the starting bounds set above from reaching the caller as a configuration.
    if (!best.Found)
        return TSearchResult{};
    return best;
}

} // namespace mvs
