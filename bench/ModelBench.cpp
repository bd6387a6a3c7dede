// Speed of one run, the summary sweep, the optimal search and the comparison on eight tasks of 20 nodes.
#include "Comparison.h"
#include "DecisionSystem.h"
#include "Sweep.h"
#include "TaskFile.h"
#include "TaskSet.h"

#include <benchmark/benchmark.h>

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
        TDecisionSystem system(8, 4, StrategyCritWay, ReadTaskSet(files));
        system.Run();
        benchmark::DoNotOptimize(system.TotalTime());
    }
}
BENCHMARK(OneRun)->Unit(benchmark::kMicrosecond);

// 50 runs: 1..10 processors by 1..5 buses; the argument is the thread count (0: every core).
void Sweep(benchmark::State& State) {
    const std::vector<std::string> files = TaskFiles();
    const TParallelOptions options{static_cast<int>(State.range(0)), {}};
    for (auto _ : State)
        benchmark::DoNotOptimize(RunSweep(ReadTaskSet(files), StrategyCritWay, {}, nullptr, options));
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
