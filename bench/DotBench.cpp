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
            State.SetLabel(error.what());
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

// The most the pre-scan lets through: 1955 nodes, 1936 edges made by one arrow between subgraphs, 64
// attribute names given to all of them, about 10000 attributes in all. Graphviz builds it, the 30-node limit
// refuses it.
void AtThePreScansLimits(benchmark::State& State) {
    std::string text = "digraph {\n";
    for (int k = 0; k < 1955; ++k)
        text += "n" + std::to_string(k) + ";";
    text += " subgraph s {";
    for (int k = 0; k < 44; ++k)
        text += " m" + std::to_string(k);
    text += " } subgraph s {} -> subgraph s {}\n";
    for (int k = 0; k < 32; ++k)
        text += "node [a" + std::to_string(k) + "=1]; edge [b" + std::to_string(k) + "=1];";
    text += " x [";
    for (int k = 0; k < 9800; ++k)
        text += "a" + std::to_string(k % 5) + "=" + std::to_string(k) + ",";
    Refuse(State, text + "]}\n");
}
BENCHMARK(AtThePreScansLimits)->Unit(benchmark::kMillisecond);

void NestedToTheLimit(benchmark::State& State) {
    Refuse(State, "digraph { " + std::string(64, '{') + "a" + std::string(64, '}') + " }");
}
BENCHMARK(NestedToTheLimit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
