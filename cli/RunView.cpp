// What the reports read from a finished run: time lines as runs of equal ticks, the run and its tables.
#include "RunView.h"

#include "TaskSet.h"

#include <algorithm>

using namespace mvs;

std::vector<TTimeRun> TimeRuns(const TDevice& Device, int TotalTime) {
    std::vector<TTimeRun> runs;
    const int last = std::min<int>(TotalTime, static_cast<int>(Device.TimeLine.size()) - 1);
    for (int tick = 1; tick <= last; ++tick) {
        const TTimeSlot& slot = Device.TimeLine[tick];
        if (!runs.empty() && runs.back().Slot == slot)
            runs.back().To = tick;
        else
            runs.push_back({tick, tick, slot});
    }
    return runs;
}

TTaskPriorities PrioritiesOf(const TCliOptions& Options) {
    TTaskPriorities priorities = DefaultTaskPriorities();
    if (Options.Priorities)
        for (size_t p = 0; p < Options.Priorities->size(); ++p)
            priorities[p + 1] = (*Options.Priorities)[p];
    return priorities;
}

TCliRun RunOf(const TCliOptions& Options, bool Logged) {
    const TTaskPriorities priorities = PrioritiesOf(Options);
    TCliRun run;
    run.System = std::make_unique<TDecisionSystem>(Options.Cpus, Options.Buses, Options.Strategy,
                                                   ReadTaskSet(Options.Files), priorities);
    run.System->SetKeepRunLog(Logged, Options.Preliminary);
    run.System->Run();
    run.Tables = MakeRunTables(*run.System, priorities);
    return run;
}
