// The summary sweep and the optimal configuration search, shared by the windows and the command-line tool.
#include "Sweep.h"

#include "DecisionSystem.h"
#include "Errors.h"
#include "ThreadSystems.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

namespace mvs {

namespace {

// Models a list of configurations on several threads, then picks the best by reading the outcomes
// one after another on the calling thread. Both the sweep and the search build their list in
// preference order and hand it to ModelConfigurations, where each job fills in its own entry. Only
// after it returns do they scan the list: an error is thrown again, an unfinished entry means
// cancelled, and other entries compete for best. Since the scan follows list order, thread timing
// does not decide ties.
struct TRunFigures {
    uint16_t TotalTime = 0;
    double CPULoad = 0;
    uint8_t Strategy = 0;
    bool OverLimit = false;
};

// Passing the clock's limit is an ordinary outcome here, while other exceptions go on to the
// caller. The time is then 0, so OverLimit must be tested before TotalTime, or such a run would
// look like the fastest.
TRunFigures RunConfiguration(TDecisionSystem& system) {
    system.SetKeepTimeLines(false);
    try {
        system.Run();
    } catch (const ClockLimitError&) {
        return {0, 0, system.Strategy(), true};
    }
    return {system.TotalTime(), system.CPULoad(), system.Strategy(), false};
}

// One configuration of a sweep or a search: its figures or its error, once modelled.
struct TConfigurationRun {
    int Cpus = 0;
    int Buses = 0;
    uint8_t Strategy = 0;
    TRunFigures Figures;
    std::exception_ptr Error;
    // Set for a failed run too, so the scans look at Error first; false means the run never
    // started.
    bool Done = false;
};

// Models every configuration in parallel. Progress(k, done) is called one at a time after configuration k;
// returning false stops the rest. A failing configuration stops the rest too: those before it in the list
// have all started by then, so they all finish.
void ModelConfigurations(const TTaskSet& tasks, std::vector<TConfigurationRun>& runs,
                         const TParallelOptions& options, const std::function<bool(int, int)>& progress) {
    // Separate from options.Stop, so a failure in here ends this batch without touching the
    // caller's own stop.
    std::stop_source stop;
    std::mutex reporting;
    int done = 0;
    // One system a thread, reconfigured for each of its runs.
    TThreadSystems systems(options, runs.size());
    RunInParallel(static_cast<int>(runs.size()), options, stop, [&](int k, int worker) {
        TConfigurationRun& run = runs[static_cast<size_t>(k)];
        try {
            run.Figures = RunConfiguration(systems.For(worker, run.Cpus, run.Buses, run.Strategy, tasks));
        } catch (...) {
            // A job must not throw on a pool thread, so the exception is kept for the scan to
            // throw.
            run.Error = std::current_exception();
            stop.request_stop();
        }
        // Besides keeping reports apart, this lock guards done and the step counters that the
        // search's callback changes.
        const std::lock_guard lock(reporting);
        run.Done = true;
        // Once stopped, nothing more is reported.
        if (stop.stop_requested() || options.Stop.stop_requested())
            return;
        if (progress && !run.Error && !progress(k, ++done))
            stop.request_stop();
    });
}

} // namespace

TSweepResult RunSweep(const TTaskSet& Tasks, uint8_t Strategy, const TSweepProgress& Progress,
                      TSweepResult* Partial, const TParallelOptions& Options) {
    TSweepResult local;
    TSweepResult& result = Partial ? *Partial : local;
    // Clears what an earlier sweep left in Partial. The scan writes straight into it, so its times
    // survive a rethrown error.
    result = TSweepResult{};
    std::vector<TConfigurationRun> runs;
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j)
            runs.push_back({i, j, Strategy, {}, {}, false});
    ModelConfigurations(Tasks, runs, Options, [&](int k, int done) {
        if (Progress)
            Progress(runs[static_cast<size_t>(k)].Cpus, runs[static_cast<size_t>(k)].Buses, done);
        return true;
    });
    for (const TConfigurationRun& run : runs) {
        if (run.Error)
            std::rethrow_exception(run.Error);
        if (!run.Done) {
            result.Cancelled = true;
            return result;
        }
        const int i = run.Cpus, j = run.Buses;
        const uint16_t time = run.Figures.TotalTime;
        result.Times[i][j] = time;
        result.OverLimit[i][j] = run.Figures.OverLimit;
        // Strict: among equal times the fewest processors, then the fewest buses, win.
        if (!run.Figures.OverLimit && time < result.BestTime) {
            // BestTime starts at 65000, above the last tick 64999, so the first run within the
            // limit is taken. With 90 on 2 processors and 1 bus, a later 90 on 2 and 2 changes
            // nothing.
            result.BestTime = time;
            result.BestCPUs = static_cast<uint8_t>(i);
            result.BestBuses = static_cast<uint8_t>(j);
        }
    }
    return result;
}

std::string SweepCellText(const TSweepResult& Result, int Cpus, int Buses) {
    return Result.OverLimit[Cpus][Buses] ? "> " + std::to_string(SweepLimitTime)
                                         : std::to_string(Result.Times[Cpus][Buses]);
}

namespace {

bool Accepts(uint8_t criterion, const TSearchResult& best, int i, int j, uint16_t t, double load,
             uint16_t required) {
    // Equal counts pass as well, so the same configuration under a later strategy can replace the
    // earlier one.
    const bool fewer = best.BestCPUCount > i || (best.BestCPUCount == i && best.BestBusCount >= j);
    switch (criterion) {
    case CriterionMinTime:
        // With a best of 90 on 4 processors and 2 buses, 90 on 3 processors is accepted, but 90 on
        // 4 and 3 is not.
        return t <= required && t <= best.BestTime && (t < best.BestTime || fewer);
    case CriterionMinCPUs:
        return t <= required && fewer;
    case CriterionMaxLoad:
        // On equal loads the earlier configuration stays.
        return t <= required && load > best.BestLoad;
    default:
        return false;
    }
}

} // namespace

TSearchResult RunOptimalSearch(const TTaskSet& Tasks, uint16_t RequiredTime, uint8_t Criterion,
                               const TSearchCallback& Progress, const TParallelOptions& Options) {
    const int maxCPUs = SearchMaxCPUCount(static_cast<uint8_t>(Tasks.Count()));
    std::vector<TConfigurationRun> runs;
    for (uint8_t strategy : SearchStrategyOrder)
        for (int i = 1; i <= maxCPUs; ++i)
            for (int j = 1; j <= i; ++j)
                runs.push_back({i, j, strategy, {}, {}, false});
    // A step is one processor count of one strategy, done when all its bus counts are.
    std::vector<int> stepRuns(SearchStrategyOrder.size() * static_cast<size_t>(maxCPUs) + 1, 0);
    int stepsDone = 0;
    // Steps are numbered from 1, hence the extra element in stepRuns. With maxCPUs 13, strategy 0
    // (second in the order) on 3 processors gives 13 + 3 = 16.
    auto stepOf = [&](const TConfigurationRun& run) {
        const auto order = std::find(SearchStrategyOrder.begin(), SearchStrategyOrder.end(), run.Strategy) -
                           SearchStrategyOrder.begin();
        return static_cast<size_t>(order * maxCPUs + run.Cpus);
    };
    ModelConfigurations(Tasks, runs, Options, [&](int k, int) {
        const TConfigurationRun& run = runs[static_cast<size_t>(k)];
        // A count of i processors has i bus counts, so the step for 3 processors ends with its
        // third report, in whatever order they come.
        if (++stepRuns[stepOf(run)] == run.Cpus)
            ++stepsDone;
        return !Progress || Progress({run.Strategy, run.Cpus, run.Buses, stepsDone});
    });

    TSearchResult best;
    // One more than any candidate has, so the first run within RequiredTime counts as fewer and
    // can win even when it takes exactly RequiredTime.
    best.BestCPUCount = static_cast<uint8_t>(maxCPUs + 1);
    best.BestBusCount = static_cast<uint8_t>(maxCPUs);
    best.BestTime = RequiredTime;
    best.BestLoad = 0;
    for (const TConfigurationRun& run : runs) {
        if (run.Error)
            std::rethrow_exception(run.Error);
        // A stop that comes once every run has started leaves none unfinished, and the result is
        // then complete, not cancelled.
        if (!run.Done) {
            TSearchResult cancelled;
            cancelled.Cancelled = true;
            return cancelled;
        }
        const TRunFigures& figures = run.Figures;
        if (!figures.OverLimit &&
            Accepts(Criterion, best, run.Cpus, run.Buses, figures.TotalTime, figures.CPULoad, RequiredTime)) {
            best.BestCPUCount = static_cast<uint8_t>(run.Cpus);
            best.BestBusCount = static_cast<uint8_t>(run.Buses);
            best.BestStrategy = figures.Strategy;
            best.BestTime = figures.TotalTime;
            best.BestLoad = figures.CPULoad;
            best.Found = true;
        }
    }
    // Drops the starting values, such as maxCPUs + 1, so that they don't reach the caller as an
    // answer.
    if (!best.Found)
        return TSearchResult{};
    return best;
}

} // namespace mvs
