// The summary sweep over processor and bus counts, and the optimal configuration search.
#pragma once

#include "ParallelRuns.h"
#include "TaskSet.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mvs {

constexpr int SweepMaxCPUs = 10;
// The last tick a run can reach; a configuration that needs more is over the limit.
constexpr int SweepLimitTime = 64999;
constexpr int SweepMaxBuses = 5;

struct TSweepResult {
    // Times[i][j]: TotalTime with i processors and j buses (1-based); 0 where OverLimit[i][j].
    std::array<std::array<uint16_t, SweepMaxBuses + 1>, SweepMaxCPUs + 1> Times{};
    // The run of that configuration would pass the last tick the clock counts (SweepLimitTime).
    std::array<std::array<bool, SweepMaxBuses + 1>, SweepMaxCPUs + 1> OverLimit{};
    uint8_t BestCPUs = 0;
    uint8_t BestBuses = 0;
    uint16_t BestTime = 65000;
    // Some configuration solves the task set within the clock: BestCPUs, BestBuses and BestTime name it.
    bool HasBest() const { return BestCPUs != 0; }
    // Stopped before every configuration was modelled; the rest of the result means nothing then.
    bool Cancelled = false;
};

// A cell of the sweep as the reports, the summary diagram and its CSV write it: the time, or "> 64999"
// for a configuration over the limit.
std::string SweepCellText(const TSweepResult& Result, int Cpus, int Buses);

// Called after every modelled configuration of the sweep with (processors, buses, runs done), one call at a
// time but from any of the sweep's threads.
using TSweepProgress = std::function<void(int Cpus, int Buses, int Done)>;

// Models the tasks on 1..10 processors and 1..5 buses with default priorities, on Options.Jobs threads;
// the answer, ties included, is the one of the configurations taken in order. A configuration over the
// clock's limit is marked and never the fastest; when every one is, there is no best
// (HasBest() is false, and the best stays 0, 0 and 65000).
// Throws the error of the first configuration that fails; Partial, when given, keeps the times of the
// configurations before it. A stop gives a result marked Cancelled.
TSweepResult RunSweep(const TTaskSet& Tasks, uint8_t Strategy, const TSweepProgress& Progress = {},
                      TSweepResult* Partial = nullptr, const TParallelOptions& Options = {});

constexpr uint8_t CriterionMinTime = 0;
constexpr uint8_t CriterionMinCPUs = 1;
constexpr uint8_t CriterionMaxLoad = 2;
constexpr uint16_t SearchMaxRequiredTime = 65000;

struct TSearchResult {
    bool Found = false;
    uint8_t BestCPUCount = 0;
    uint8_t BestBusCount = 0;
    uint8_t BestStrategy = 0;
    uint16_t BestTime = 0;
    double BestLoad = 0;
    // Stopped before the search was done: neither found nor not found.
    bool Cancelled = false;
};

// The order in which the search tries the strategies.
constexpr std::array<uint8_t, 4> SearchStrategyOrder{1, 0, 2, 3};

inline int SearchMaxCPUCount(uint8_t TaskCount) {
    return TaskCount + 12;
}
// Progress steps of a search: one per processor count and strategy.
inline int SearchStepCount(uint8_t TaskCount) {
    return 4 * SearchMaxCPUCount(TaskCount);
}

struct TSearchProgress {
    int Strategy = 0;
    int Cpus = 0;
    int Buses = 0;
    int StepsDone = 0; // processor counts finished, over all strategies so far
};
// Called after every modelled configuration, one call at a time but from any of the search's threads;
// returning false stops the search (its result is Cancelled).
using TSearchCallback = std::function<bool(const TSearchProgress&)>;

// Searches strategies 1, 0, 2, 3 on 1..n+12 processors (n tasks) and 1..i buses with default priorities
// for the best configuration within RequiredTime under Criterion, on Options.Jobs threads; the answer, ties
// included, is the one of the configurations taken in that order. A configuration over the clock's limit
// is never accepted. Throws the error of the first configuration that fails.
TSearchResult RunOptimalSearch(const TTaskSet& Tasks, uint16_t RequiredTime, uint8_t Criterion,
                               const TSearchCallback& Progress = {}, const TParallelOptions& Options = {});

} // namespace mvs
