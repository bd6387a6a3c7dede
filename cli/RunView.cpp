// What the reports read from a finished run: time lines as runs of equal ticks, the run and its tables.
#include "RunView.h"

#include "DotFormat.h"
#include "TaskFile.h"
#include "TaskSet.h"

#include <algorithm>
#include <span>

using namespace mvs;

// With TotalTime 10, runs 1..4, 5..12 and 13..20 come out as 1..4 and 5..10: the second is cut at
// the total time and the third ends the loop.
std::vector<TTimeRun> TimeRuns(const TDevice& Device, int TotalTime) {
    std::vector<TTimeRun> runs;
    const std::span<const TTimeLine::TRun> line = Device.TimeLine.Runs();
    for (size_t r = 0; r < line.size(); ++r) {
        const int from = static_cast<int>(Device.TimeLine.FirstTick(r));
        // Stopping here relies on the runs being in time order.
        if (from > TotalTime)
            break;
        runs.push_back({from, std::min<int>(line[r].End, TotalTime), line[r].Slot});
    }
    return runs;
}

std::vector<std::string> RemarkWarnings(const TCliOptions& Options) {
    std::vector<std::string> warnings;
    for (const std::string& file : Options.Files) {
        // A DOT file may take its reader a while: it is not read twice.
        if (IsDotFileName(file))
            continue;
        size_t count = 0;
        try {
            count = CheckTaskFile(file).size();
        } catch (const std::exception&) {
            // Only the warning is given up here; the files after this one are still checked.
            continue;
        }
        if (count > 0)
            warnings.push_back(Text(TMessage(TMessageId::RemarksWarning, {file, count}), Options.Language));
    }
    return warnings;
}

// The option's list counts from 0 and the priorities from 1, so its first value lands in
// priorities[1]. Places the list does not reach keep their defaults.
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
    // Set before Run, so that the log covers the run from its first event.
    run.System->SetKeepRunLog(Logged, Options.Preliminary);
    run.System->Run();
    // The tables get the same priorities the system was built with; different ones would describe
    // another run.
    run.Tables = MakeRunTables(*run.System, priorities);
    return run;
}
