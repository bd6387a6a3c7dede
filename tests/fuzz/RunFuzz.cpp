// libFuzzer target: whole runs of one to eight tasks made from the input, on a system its bytes choose.
// The input holds task files separated by '|'; tasks beyond those it holds are variations of the first.
#include "../RunInvariants.h"
#include "../RunLogReplay.h"
#include "CriticalPath.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "Random.h"
#include "TaskFile.h"
#include "TaskSet.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace mvs;

namespace {

constexpr char TaskSeparator = '|';

[[noreturn]] void Fail(const std::string& Why) {
    std::fprintf(stderr, "%s\n", Why.c_str());
    std::abort();
}

// Task Number of the set when the input holds fewer: the first graph with other times and volumes, an arc
// more or less, and its first node's time moved by Number so that no two variations are the same.
TTaskGraph Variation(const TTaskGraph& First, int Number, TRandom& Random) {
    const int n = First.NodeCount;
    TArcMatrix volumes{};
    TNodeTimes times{};
    for (int i = 1; i <= n; ++i) {
        const TNode& v = First.Nodes[i];
        times[i] = v.Time;
        for (int k = 1; k <= v.SuccCount; ++k)
            volumes[i][v.Succs[k]] = static_cast<uint8_t>(v.SuccVolumes[k]);
    }
    for (int i = 2; i <= n; ++i)
        if (Random.Below(3) == 0)
            times[i] = static_cast<uint16_t>(Random.Below(4) == 0 ? Random.Below(2001) : Random.Below(30));
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const int roll = Random.Below(64);
            if (volumes[i][j] != 0 && roll < 16)
                volumes[i][j] = static_cast<uint8_t>(1 + Random.Below(roll == 0 ? 255 : 9));
            else if (volumes[i][j] != 0 && roll == 16)
                volumes[i][j] = 0;
            else if (volumes[i][j] == 0 && roll == 17)
                volumes[i][j] = static_cast<uint8_t>(1 + Random.Below(9));
        }
    times[1] = static_cast<uint16_t>(times[1] + Number);
    return BuildGraph(n, volumes, times);
}

// Node 1 the only entry and node N the only exit, as a task file should have them.
bool WellFormed(const TTaskGraph& Graph) {
    for (int k = 1; k <= Graph.NodeCount; ++k) {
        const TNode& v = Graph.Nodes[k];
        if ((k > 1 && v.PredCount == 0) || (k < Graph.NodeCount && v.SuccCount == 0))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    std::vector<TTaskGraph> read;
    for (size_t from = 0; from <= text.size() && static_cast<int>(read.size()) < MaxTasks;) {
        const size_t end = std::min(text.find(TaskSeparator, from), text.size());
        try {
            TTaskGraph graph = *ParseTaskFile(text.substr(from, end - from), "fuzz.dat");
            TTaskGraph analysed = graph;
            CalcCriticalPath(analysed);
            if (analysed.MinTime > analysed.MaxTime)
                Fail("the critical path is longer than the time on one processor");
            read.push_back(graph);
        } catch (const MvsError&) {
            // The reader and the analysis have their own target; a rejected task is left out.
        }
        from = end + 1;
    }
    if (read.empty())
        return 0;

    // The configuration follows from every byte, so the seeds spread over processors, buses and strategies.
    uint64_t hash = 14695981039346656037ULL;
    for (size_t k = 0; k < Size; ++k)
        hash = (hash ^ Data[k]) * 1099511628211ULL;
    TRandom random(hash);
    const int cpus = 1 + random.Below(MaxCPUs);
    const int buses = random.Below(cpus + 1);
    const int strategy = random.Below(StrategyCount);
    const int taskCount = 1 + random.Below(MaxTasks);

    TTaskSet set;
    for (int c = 1; c <= taskCount; ++c)
        set.Tasks.push_back(
            MakeTask("fuzz" + std::to_string(c) + ".dat",
                     c <= static_cast<int>(read.size()) ? read[c - 1] : Variation(read[0], c, random)));
    TTaskPriorities priorities = DefaultTaskPriorities();
    for (int k = taskCount; k > 1; --k)
        std::swap(priorities[k], priorities[1 + random.Below(k)]);

    bool tooLong = false, arcs = false, wellFormed = true;
    for (const TTask& task : set.Tasks) {
        tooLong = tooLong || checks::OneProcessorTime(task.Graph) > MaxClock;
        for (int k = 1; k <= task.Graph.NodeCount; ++k)
            arcs = arcs || task.Graph.Nodes[k].SuccCount > 0;
        wellFormed = wellFormed && WellFormed(task.Graph);
    }
    try {
        TDecisionSystem system(static_cast<uint8_t>(cpus), static_cast<uint8_t>(buses),
                               static_cast<uint8_t>(strategy), set, priorities);
        if (tooLong)
            Fail("the analysis took a task longer than the clock on one processor");
        // The decision log, kept by every run here, must rebuild the run.
        system.SetKeepRunLog(true, true);
        system.Run();
        if (buses == 0 && arcs)
            Fail("a run moved data without a bus");
        if (const std::string fault = checks::RunFault(system); !fault.empty())
            Fail(fault);
        const checks::TReplay replay = checks::ReplayRunLog(system, *system.RunLog());
        if (!replay.Problem.empty())
            Fail("the decision log: " + replay.Problem);
        for (int i = 1; i <= cpus; ++i)
            if (replay.CPULines[i - 1] != system.CPU(i).TimeLine)
                Fail("the decision log rebuilds another time line of processor " + std::to_string(i));
        for (int b = 1; b <= buses; ++b)
            if (replay.BusLines[b - 1] != system.Bus(b).TimeLine)
                Fail("the decision log rebuilds another time line of bus " + std::to_string(b));
    } catch (const TaskFileError& error) {
        if (!tooLong)
            Fail(std::string("a task within the clock was rejected: ") + error.what());
    } catch (const ClockLimitError& error) {
        if (checks::WorkOfAllTasks(set) < NoEvent)
            Fail(std::string("a run within the clock met its limit: ") + error.what());
    } catch (const RunError& error) {
        // A graph with a second entry or exit may stall; a well-formed one on a bus never does.
        if (wellFormed && buses > 0)
            Fail(std::string("a well-formed task set failed: ") + error.what());
    }
    return 0;
}
