// Task graphs made by a generator: families of the scheduling literature and random layered graphs, the same
// graph for the same seed on every platform.
#pragma once

#include "Errors.h"
#include "TaskGraph.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mvs {

enum class TGraphFamily { Chain, ForkJoin, InTree, OutTree, Diamond, Gaussian, Fft, Layered };

// Every family in the order above.
const std::vector<TGraphFamily>& GraphFamilies();
// "chain", "fork-join", "in-tree", "out-tree", "diamond", "gaussian", "fft", "random".
std::string_view FamilyName(TGraphFamily Family);
// The family of a name as FamilyName spells it; false when there is none.
bool FindGraphFamily(std::string_view Name, TGraphFamily& Family);

// Options the generator refuses, or a class that cannot give what is asked.
class GeneratorError : public MvsError {
  public:
    using MvsError::MvsError;
};

// Both ends included.
struct TValueRange {
    int Min = 0;
    int Max = 0;
    bool operator==(const TValueRange&) const = default;
};

// What shapes a graph; each family reads only its own fields (DefaultGeneratorOptions fills them).
// Node counts below include the entry and the exit a family adds; every family stays within MaxNodes.
struct TGeneratorOptions {
    int Nodes = 0;       // chain: its nodes; layered: all nodes, entry and exit included
    int Width = 0;       // fork-join: branches of a stage; layered: most nodes in a layer
    int Levels = 0;      // in-tree, out-tree: levels of the tree (1 is the root alone); fork-join: stages
    int Branching = 0;   // in-tree, out-tree: children of every inner node
    int Rows = 0;        // diamond: rows of the lattice
    int Cols = 0;        // diamond: columns of the lattice
    int Size = 0;        // gaussian: the matrix size m (2..7, (m² + m − 2) / 2 nodes)
    int Points = 0;      // fft: 2, 4 or 8 points (log₂ P butterfly stages of P nodes, a source and a sink)
    double Density = 0;  // layered: the chance (0..1) of an arc between nodes at most Jump layers apart
    int Jump = 0;        // layered: the most layers an arc spans (1: next layer only)
    TValueRange Times;   // node times, drawn evenly (within 0..65535)
    TValueRange Volumes; // arc volumes, drawn evenly (within 1..255), unless Ccr is set
    // Above 0: arc volumes drawn around Ccr × mean node time / 2, so that an arc's transfer (twice its
    // volume) takes Ccr times a node's time on average, as far as volumes of 1..255 allow.
    double Ccr = 0;
};

// The defaults of a family; the fields it does not read keep 0.
//   chain      Nodes 8
//   fork-join  Width 4, Levels 1            (6 nodes: source, 4 branches, sink)
//   in-tree    Levels 4, Branching 2        (15 tree nodes and a source before the leaves)
//   out-tree   Levels 4, Branching 2        (15 tree nodes and a sink after the leaves)
//   diamond    Rows 4, Cols 4               (16 nodes, arcs right and down)
//   gaussian   Size 5                       (14 nodes)
//   fft        Points 4                     (10 nodes)
//   layered    Nodes 12, Width 4, Density 0.3, Jump 2
//   every one  Times 1..20, Volumes 1..9, Ccr 0 (off)
TGeneratorOptions DefaultGeneratorOptions(TGraphFamily Family);

// The longest time on one processor a generated graph may take: the last tick a run models, so that every
// generated graph runs on any system.
constexpr int GeneratedMaxTime = 64999;

// One graph of the family: nodes numbered in topological order, node 1 the only entry and node N the only
// exit, volumes 1..255, and its time on one processor within GeneratedMaxTime. Throws GeneratorError for
// options out of range or a graph past that time.
TTaskGraph GenerateGraph(TGraphFamily Family, const TGeneratorOptions& Options, uint64_t Seed);

// The seed of attempt K (0 the first) from Seed: Seed itself first, then a splitmix64 mix of both, so that
// nearby seeds share no graphs (seed S + 1 is not the second graph of seed S).
uint64_t DerivedSeed(uint64_t Seed, uint64_t K);

// splitmix64's mixing of one number: well spread, and the same on every platform.
uint64_t MixSeed(uint64_t Value);

struct TGeneratedGraph {
    uint64_t Seed = 0; // GenerateGraph(Family, Options, Seed) gives Graph
    TTaskGraph Graph;
};

// Count distinct graphs (in arcs, volumes or times): the graphs of seeds DerivedSeed(Seed, 0), (Seed, 1), ...
// that differ from every one before. Throws GeneratorError when the class has fewer than Count members, or
// when they are not found within a bounded number of seeds.
std::vector<TGeneratedGraph> GenerateDistinctGraphs(TGraphFamily Family, const TGeneratorOptions& Options,
                                                    uint64_t Seed, int Count);

} // namespace mvs
