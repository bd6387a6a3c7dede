// How long the DOT reader takes to refuse hostile files and to read the largest task written by hand.
#include "../tests/HostileFiles.h"
#include "DotFormat.h"
#include "Errors.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace mvs;

namespace {

void Refuse(benchmark::State& State, const std::string& Text) {
    for (auto _ : State) {
        try {
            ParseDotFile(Text, "hostile.dot");
            State.SkipWithError("read");
        } catch (const TaskFileError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
    State.counters["bytes"] = static_cast<double>(Text.size());
}

// Graphviz took 23 s and 2.1 GB on the 17 KB file, minutes on the 568 KB one.
void SubgraphsMultiplyingEdges(benchmark::State& State) {
    Refuse(State, hostile::SubgraphsMultiplyingEdges(1500, 4));
}
BENCHMARK(SubgraphsMultiplyingEdges)->Unit(benchmark::kMillisecond);

void AttributesAfterManyNodes(benchmark::State& State) {
    Refuse(State, hostile::AttributesAfterManyNodes(50000, 15880));
}
BENCHMARK(AttributesAfterManyNodes)->Unit(benchmark::kMillisecond);

// The most the pre-scan lets through: Graphviz builds it all, then the 30-node limit refuses it.
void AtThePreScansLimits(benchmark::State& State) {
    std::string text = "digraph {\n";
    for (int k = 0; k < 2000; ++k)
        text += "n" + std::to_string(k) + ";";
    for (int k = 0; k < 50; ++k)
        text += "node [a" + std::to_string(k) + "=1]; edge [b" + std::to_string(k) + "=1];";
    Refuse(State, text + "}\n");
}
BENCHMARK(AtThePreScansLimits)->Unit(benchmark::kMillisecond);

void NestedToTheLimit(benchmark::State& State) {
    Refuse(State, "digraph { " + std::string(64, '{') + "a" + std::string(64, '}') + " }");
}
BENCHMARK(NestedToTheLimit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
