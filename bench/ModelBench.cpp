// Speed of one run, the summary sweep, the optimal search and the comparison on eight tasks of 20 nodes.
#include "ChosenRun.h"
#include "Comparison.h"
#include "DecisionSystem.h"
#include "RunLogText.h"
#include "RunTrace.h"
#include "Sweep.h"
#include "TaskFile.h"
#include "TaskSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace mvs;

namespace {

constexpr uint8_t TaskCount = 8;

std::vector<std::string> TaskFiles() {
    std::vector<std::string> files;
    for (int k = 1; k <= TaskCount; ++k)
        files.push_back(std::string(MVS_BENCH_DATA) + "/T" + std::to_string(k) + ".dat");
    return files;
}

void ReadTaskFile(benchmark::State& State) {
    const std::string file = TaskFiles().front();
    for (auto _ : State)
        benchmark::DoNotOptimize(LoadTaskFile(file));
}
BENCHMARK(ReadTaskFile);

// Eight processors, four buses, critical path strategy; the files are read for the run as the program does.
void OneRun(benchmark::State& State) {
    const std::vector<std::string> files = TaskFiles();
    for (auto _ : State) {
        TDecisionSystem system(8, 4, StrategyCriticalPath, ReadTaskSet(files));
        system.Run();
        benchmark::DoNotOptimize(system.TotalTime());
    }
}
BENCHMARK(OneRun)->Unit(benchmark::kMicrosecond);

// OneRun's system stepped decision by decision as a chooser steps it: every main-pass decision replays the
// prefix of the strategy's own choices, from none to all of them.
void ChosenRunSteps(benchmark::State& State) {
    const TTaskSet tasks = ReadTaskSet(TaskFiles());
    for (auto _ : State) {
        TChosenRun run(8, 4, StrategyCriticalPath, tasks, DefaultTaskPriorities(), {true});
        std::vector<TChoice> choices;
        for (TChosenRunResult result = run.Run(choices); !result.Complete; result = run.Run(choices)) {
            const TDecisionCandidate& pick = result.Next->Candidates[result.Next->StrategyPick];
            choices.push_back({pick.TaskNo, pick.NodeNo});
        }
        State.counters["decisions"] = static_cast<double>(choices.size());
        benchmark::DoNotOptimize(run.System().TotalTime());
    }
}
BENCHMARK(ChosenRunSteps)->Unit(benchmark::kMillisecond);

// 50 runs: 1..10 processors by 1..5 buses; the argument is the thread count (0: every core).
void Sweep(benchmark::State& State) {
    const std::vector<std::string> files = TaskFiles();
    const TParallelOptions options{static_cast<int>(State.range(0)), {}};
    for (auto _ : State)
        benchmark::DoNotOptimize(RunSweep(ReadTaskSet(files), StrategyCriticalPath, {}, nullptr, options));
}
BENCHMARK(Sweep)->ArgName("jobs")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// 840 runs: four strategies, 1..20 processors, 1..i buses; the files are read once, as the search does.
// The arguments are the criterion and the thread count (0: every core).
void OptimalSearch(benchmark::State& State) {
    const std::vector<std::string> files = TaskFiles();
    const uint8_t criterion = static_cast<uint8_t>(State.range(0));
    const TParallelOptions options{static_cast<int>(State.range(1)), {}};
    for (auto _ : State)
        benchmark::DoNotOptimize(
            RunOptimalSearch(ReadTaskSet(files), SearchMaxRequiredTime, criterion, {}, options));
}
BENCHMARK(OptimalSearch)
    ->ArgNames({"criterion", "jobs"})
    ->ArgsProduct({{CriterionMinTime, CriterionMinCPUs, CriterionMaxLoad}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 84 runs: the four strategies on 8 x 4, then each on 1..20 processors with 4 buses (fewer below 4); the
// files are read once. The argument is the thread count (0: every core); the goal is under 0.2 s on every
// core.
void Comparison(benchmark::State& State) {
    const std::vector<std::string> files = TaskFiles();
    const TParallelOptions options{static_cast<int>(State.range(0)), {}};
    for (auto _ : State)
        benchmark::DoNotOptimize(RunComparison(ReadTaskSet(files), 8, 4, TBusCurve::Fixed, {}, options));
}
BENCHMARK(Comparison)->ArgName("jobs")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

// A run of about 60 000 ticks (59 682) with many events: eight chains of 30 nodes of uneven times on two
// processors and one bus, each node also feeding the one after next.
const TDecisionSystem& LongLoggedRun() {
    static const std::unique_ptr<TDecisionSystem> system = [] {
        TTaskSet tasks;
        for (int t = 1; t <= MaxTasks; ++t) {
            TArcMatrix volumes{};
            TNodeTimes times{};
            for (int k = 1; k <= MaxNodes; ++k) {
                times[size_t(k)] = uint16_t(307 + (k * 37 + t * 101) % 300);
                if (k < MaxNodes)
                    volumes[size_t(k)][size_t(k + 1)] = uint8_t(1 + (k + t) % 5);
                if (k + 2 < MaxNodes)
                    volumes[size_t(k)][size_t(k + 2)] = uint8_t(1 + k % 3);
            }
            tasks.Tasks.push_back(MakeTask("T" + std::to_string(t), BuildGraph(MaxNodes, volumes, times)));
        }
        auto run = std::make_unique<TDecisionSystem>(uint8_t(2), uint8_t(1), StrategyMaxTime, tasks);
        run->SetKeepRunLog(true);
        run->Run();
        return run;
    }();
    return *system;
}

// What the time diagram window does when its tick cursor jumps: the events of the tick in sentences and the
// state of every device and node then. The goal is under 5 ms.
void TraceJumpToTick(benchmark::State& State) {
    const TDecisionSystem& system = LongLoggedRun();
    const TRunLog& log = *system.RunLog();
    const TRunTrace trace(system, log);
    uint32_t next = 12345;
    size_t lines = 0;
    for (auto _ : State) {
        next = next * 1103515245u + 12345u;
        const int wanted = int(next % (uint32_t(system.TotalTime()) + 1));
        // The cursor steps onto the nearest tick with events, as the window's step buttons do.
        const int tick = log.EventsAt(wanted).empty() ? std::max(0, log.PreviousEventTick(wanted)) : wanted;
        std::vector<std::string> text;
        for (const TRunEvent& e : log.EventsAt(tick))
            text.push_back(EventText(system, log, e));
        for (std::string& line : TickStateText(system, trace, trace.StateAt(tick)))
            text.push_back(std::move(line));
        lines += text.size();
        benchmark::DoNotOptimize(text);
    }
    State.SetLabel(std::to_string(system.TotalTime()) + " ticks, " + std::to_string(log.Events().size()) +
                   " events, " + std::to_string(lines / std::max<size_t>(1, State.iterations())) +
                   " lines a tick");
}
BENCHMARK(TraceJumpToTick)->Unit(benchmark::kMicrosecond);

// One run as OneRun with its decision log kept, for the price of the log.
void OneRunWithLog(benchmark::State& State) {
    const std::vector<std::string> files = TaskFiles();
    for (auto _ : State) {
        TDecisionSystem system(8, 4, StrategyCriticalPath, ReadTaskSet(files));
        system.SetKeepRunLog(true);
        system.Run();
        benchmark::DoNotOptimize(system.RunLog()->Events().size());
    }
}
BENCHMARK(OneRunWithLog)->Unit(benchmark::kMicrosecond);

} // namespace
