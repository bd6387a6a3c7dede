// The four strategies side by side on one configuration, and how each scales over 1..20 processors.
#include "Comparison.h"

#include "Errors.h"
#include "TeachingFigures.h"
#include "ThreadSystems.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

namespace mvs {

int CurveBusCount(TBusCurve Curve, int Cpus, int Buses) {
    return Curve == TBusCurve::Equal ? Cpus : std::min(Cpus, Buses);
}

const char* BusCurveName(TBusCurve Curve) {
    return Curve == TBusCurve::Equal ? "equal" : "fixed";
}

std::optional<TBusCurve> BusCurveFromName(const std::string& Name) {
    if (Name == "fixed")
        return TBusCurve::Fixed;
    if (Name == "equal")
        return TBusCurve::Equal;
    return std::nullopt;
}

namespace {

TComparisonPoint RunPoint(TThreadSystems& systems, int worker, const TTaskSet& tasks, uint8_t strategy,
                          int cpus, int buses) {
    TComparisonPoint point;
    point.Strategy = strategy;
    point.Cpus = cpus;
    point.Buses = buses;
    // Outside the try: a configuration the tables cannot hold or a task the analysis rejects is no gap.
    TDecisionSystem& system = systems.For(worker, cpus, buses, strategy, tasks);
    system.SetKeepTimeLines(false);
    try {
        system.Run();
    } catch (const RunError& error) {
        point.Reason = error.Message;
        return point;
    }
    point.TotalTime = system.TotalTime();
    point.CPULoad = system.CPULoad();
    point.BusLoad = system.BusLoad();
    if (const std::optional<TTeachingFigures> figures = TeachingFigures(system)) {
        point.Speedup = figures->Speedup;
        point.Efficiency = figures->Efficiency;
    }
    return point;
}

struct TRun {
    uint8_t Strategy = 0;
    int Cpus = 0;
    int Buses = 0;
    TComparisonPoint Point;
    std::exception_ptr Error;
    bool Done = false;
};

} // namespace

TComparisonResult RunComparison(const TTaskSet& Tasks, int Cpus, int Buses, TBusCurve Curve,
                                const TComparisonProgress& Progress, const TParallelOptions& Options) {
    TComparisonResult result;
    result.Cpus = Cpus;
    result.Buses = Buses;
    result.Curve = Curve;
    // The bounds come from the graphs alone; analysing copies leaves the caller's tasks as they are.
    for (TTask task : Tasks.Tasks) {
        AnalyseTask(task);
        result.OneProcessorTime += task.Graph.MaxTime;
        result.UnlimitedTime = std::max<int>(result.UnlimitedTime, task.Graph.MinTime);
    }
    if (result.UnlimitedTime > 0)
        result.SpeedupBound = static_cast<double>(result.OneProcessorTime) / result.UnlimitedTime;

    std::vector<TRun> runs;
    runs.reserve(ComparisonRunCount);
    for (uint8_t s = 0; s < StrategyCount; ++s)
        runs.push_back({s, Cpus, Buses, {}, {}, false});
    for (uint8_t s = 0; s < StrategyCount; ++s)
        for (int p = 1; p <= ComparisonMaxCPUs; ++p)
            runs.push_back({s, p, CurveBusCount(Curve, p, Buses), {}, {}, false});

    // As the sweep does: a failure stops the rest, and every run before it in the list has started by then,
    // so the error rethrown below is the first in the list's order whatever the threads did.
    std::stop_source stop;
    std::mutex reporting;
    int done = 0;
    TThreadSystems systems(Options, runs.size());
    RunInParallel(static_cast<int>(runs.size()), Options, stop, [&](int k, int worker) {
        TRun& run = runs[static_cast<size_t>(k)];
        try {
            run.Point = RunPoint(systems, worker, Tasks, run.Strategy, run.Cpus, run.Buses);
        } catch (...) {
            run.Error = std::current_exception();
            stop.request_stop();
        }
        const std::lock_guard lock(reporting);
        run.Done = true;
        if (stop.stop_requested() || Options.Stop.stop_requested())
            return;
        ++done;
        if (Progress)
            Progress(run.Strategy, run.Cpus, run.Buses, done);
    });

    for (const TRun& run : runs) {
        if (run.Error)
            std::rethrow_exception(run.Error);
        if (!run.Done) {
            TComparisonResult cancelled;
            cancelled.Cpus = Cpus;
            cancelled.Buses = Buses;
            cancelled.Curve = Curve;
            cancelled.Cancelled = true;
            return cancelled;
        }
    }
    for (uint8_t s = 0; s < StrategyCount; ++s) {
        result.Strategies[s] = runs[s].Point;
        for (int p = 1; p <= ComparisonMaxCPUs; ++p)
            result.Curves[s][static_cast<size_t>(p - 1)] =
                runs[static_cast<size_t>(StrategyCount + s * ComparisonMaxCPUs + p - 1)].Point;
    }
    // Strict: an equal time later in the strategies' order does not replace the first.
    for (uint8_t s = 0; s < StrategyCount; ++s) {
        const TComparisonPoint& point = result.Strategies[s];
        if (!point.Gap() &&
            (result.BestStrategy < 0 ||
             *point.TotalTime < *result.Strategies[static_cast<size_t>(result.BestStrategy)].TotalTime))
            result.BestStrategy = s;
    }
    return result;
}

} // namespace mvs
