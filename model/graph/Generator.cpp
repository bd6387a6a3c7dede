// The graph generator: each family's shape, then times and volumes from one seeded stream.
#include "Generator.h"

#include "CriticalPath.h"
#include "TaskFileWriter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

namespace mvs {

namespace {

// splitmix64: integer arithmetic only, so a seed gives the same numbers with every compiler and library.
class TRandom {
  public:
    explicit TRandom(uint64_t Seed) : State(Seed) {}
    uint64_t Next() {
        // Unsigned addition wraps by definition, and because the step is odd the state runs
        // through all 2^64 values before it repeats. A seed of 0 therefore works like any other.
        uint64_t z = (State += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Evenly in Min..Max (the bias of the remainder is below 2^-40 here).
    int Between(int Min, int Max) {
        // The span is computed in 64 bits so that Max - Min + 1 cannot overflow int. Max must not
        // be below Min, since Max == Min - 1 would divide by zero. With 1..20 the remainder 0..19
        // is shifted to 1..20. One number is consumed even when Min equals Max, so the stream
        // advances by the same amount whatever the range.
        return Min + static_cast<int>(Next() % static_cast<uint64_t>(static_cast<int64_t>(Max) - Min + 1));
    }
    // A chance of 0 is never true and 1000000 is always true, yet both still consume a number.
    bool Chance(uint32_t PerMillion) { return Next() % 1000000 < PerMillion; }

  private:
    uint64_t State;
};

// The arcs of a shape, numbered in topological order from 1.
struct TShape {
    int Nodes = 0;
    // The order matters beyond the shape: GenerateGraph draws one volume per arc in this order, so
    // reordering the arcs changes the graph that a seed gives.
    std::vector<std::pair<int, int>> Arcs;
};

// Being noreturn lets Shape end with a call to this instead of a return value.
[[noreturn]] void Refuse(const TMessage& Message) {
    throw GeneratorError(Message);
}

// Both bounds are accepted. What and Field only name the option in the message.
void CheckRange(TMessageId What, const char* Field, int Value, int Min, int Max) {
    if (Value < Min || Value > Max)
        Refuse(TMessage(TMessageId::OptionOutside, {TMessage(What), Field, Min, Max, Value}));
}

// A range given backwards, said so rather than as a bound outside Min..Min.
void CheckOrder(TMessageId What, const char* Field, const TValueRange& Range) {
    if (Range.Max < Range.Min)
        Refuse(TMessage(TMessageId::OptionRangeReversed, {TMessage(What), Field, Range.Min, Range.Max}));
}

// The count comes as long long so that callers can pass a product that would not fit an int,
// before any shape is built from it.
void CheckNodeCount(TGraphFamily Family, long long Nodes) {
    if (Nodes > MaxNodes)
        Refuse(
            TMessage(TMessageId::GeneratedTooManyNodes, {std::string(FamilyName(Family)), Nodes, MaxNodes}));
}

TShape Chain(int Nodes) {
    TShape shape{Nodes, {}};
    for (int k = 1; k < Nodes; ++k)
        shape.Arcs.emplace_back(k, k + 1);
    return shape;
}

// A source, then per stage Width branches meeting in a join; the last join is the exit.
TShape ForkJoin(int Width, int Levels) {
    // Each stage adds Width branches and one join to the single source: Width 4 and Levels 2 give
    // 1 + 2 * 5 = 11 nodes.
    TShape shape{1 + Levels * (Width + 1), {}};
    int fork = 1;
    for (int stage = 0; stage < Levels; ++stage) {
        // With fork 1 and Width 4 the branches are 2..5 and the join is 6, which then serves as
        // the fork of the next stage.
        const int join = fork + Width + 1;
        for (int b = 1; b <= Width; ++b) {
            shape.Arcs.emplace_back(fork, fork + b);
            shape.Arcs.emplace_back(fork + b, join);
        }
        fork = join;
    }
    return shape;
}

long long TreeNodes(int Levels, int Branching) {
    long long nodes = 0, level = 1;
    // The sum stops once it passes MaxNodes, which keeps the growing level size from overflowing.
    // A result above MaxNodes thus means only "too many", not the exact count. Four levels with
    // Branching 2 give 1 + 2 + 4 + 8 = 15, and 0 levels give 0, which callers rely on when they
    // ask for Levels - 1 of a lone root.
    for (int l = 0; l < Levels && nodes <= MaxNodes; ++l, level *= Branching)
        nodes += level;
    return nodes;
}

// The root first, its children in breadth-first order, a sink after several leaves.
TShape OutTree(int Levels, int Branching) {
    const int tree = static_cast<int>(TreeNodes(Levels, Branching));
    // The last level is the whole tree less the tree one level shorter: 15 - 7 = 8 leaves for
    // Levels 4 and Branching 2.
    const int leaves = tree - static_cast<int>(TreeNodes(Levels - 1, Branching));
    // A sink is added only for several leaves. With one leaf, as with Branching 1 or a lone root,
    // that leaf is already the only exit.
    TShape shape{tree + (leaves > 1 ? 1 : 0), {}};
    // Inverts the breadth-first numbering to find the parent: with Branching 2, children 2 and 3
    // give 1, and children 4 and 5 give 2.
    for (int child = 2; child <= tree; ++child)
        shape.Arcs.emplace_back((child - 2) / Branching + 1, child);
    if (leaves > 1)
        for (int leaf = tree - leaves + 1; leaf <= tree; ++leaf)
            shape.Arcs.emplace_back(leaf, tree + 1);
    std::sort(shape.Arcs.begin(), shape.Arcs.end());
    return shape;
}

// The out-tree with every arc reversed and the numbers mirrored: leaves first, the root last.
TShape InTree(int Levels, int Branching) {
    TShape shape = OutTree(Levels, Branching);
    // Node v becomes Nodes + 1 - v and the ends swap, so an arc still runs from a lower to a
    // higher number: in 16 nodes, 1 to 2 becomes 15 to 16. The pair on the right is complete
    // before the assignment, so neither end is read after being overwritten. The sink of the
    // out-tree turns into the source, node 1.
    for (auto& [from, to] : shape.Arcs)
        std::tie(from, to) = std::pair(shape.Nodes + 1 - to, shape.Nodes + 1 - from);
    // Mirroring leaves the arcs out of source order; sorting restores it and so fixes which arc
    // gets which drawn volume.
    std::sort(shape.Arcs.begin(), shape.Arcs.end());
    return shape;
}

// Row by row; every node sends to its right and lower neighbours.
TShape Diamond(int Rows, int Cols) {
    TShape shape{Rows * Cols, {}};
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            // Both neighbours, node + 1 and node + Cols, have higher numbers, so the row-by-row
            // numbering is topological. The top left node is the only entry and the bottom right
            // one the only exit.
            const int node = r * Cols + c + 1;
            if (c + 1 < Cols)
                shape.Arcs.emplace_back(node, node + 1);
            if (r + 1 < Rows)
                shape.Arcs.emplace_back(node, node + Cols);
        }
    return shape;
}

// Gaussian elimination of an m×m matrix: step k has its pivot task and the updates of columns k+1..m; the
// pivot feeds the step's updates, column k+1's update the next pivot, the other updates their column's next.
TShape Gaussian(int Size) {
    std::vector<std::vector<int>> task(Size + 1, std::vector<int>(Size + 1, 0));
    TShape shape;
    // Numbers the tasks step by step, the pivot of each step first. For Size 5 the steps hold 5,
    // 4, 3 and 2 tasks, 14 in all: step 1 is 1..5 and step 2 starts at 6.
    for (int k = 1; k < Size; ++k)
        for (int j = k; j <= Size; ++j)
            task[k][j] = ++shape.Nodes;
    for (int k = 1; k < Size; ++k)
        for (int j = k + 1; j <= Size; ++j) {
            shape.Arcs.emplace_back(task[k][k], task[k][j]);
            // The last step has no successor step, and its single update is the exit. Elsewhere j
            // == k + 1 leads to the next pivot: for Size 5, task 2 feeds task 6.
            if (k + 1 < Size)
                shape.Arcs.emplace_back(task[k][j], task[k + 1][j]);
        }
    std::sort(shape.Arcs.begin(), shape.Arcs.end());
    return shape;
}

// The butterfly stages of a P-point FFT: node i of stage s takes nodes i and i xor 2^(s-1) of stage s - 1;
// a source hands out the input, a sink gathers the output.
TShape Fft(int Points) {
    int stages = 0;
    // Finds log2 of Points, as 8 gives 3. Shape lets only 2, 4 and 8 through, so the result is
    // exact and at least 1.
    while ((1 << stages) < Points)
        ++stages;
    TShape shape{stages * Points + 2, {}};
    // Stages count from 1 and points from 0, with number 1 left to the source. For 4 points,
    // node(1, 0) is 2, node(2, 3) is 9 and the sink is 10.
    auto node = [&](int s, int i) { return 1 + (s - 1) * Points + i + 1; };
    for (int i = 0; i < Points; ++i) {
        shape.Arcs.emplace_back(1, node(1, i));
        shape.Arcs.emplace_back(node(stages, i), shape.Nodes);
    }
    for (int s = 2; s <= stages; ++s)
        for (int i = 0; i < Points; ++i) {
            shape.Arcs.emplace_back(node(s - 1, i), node(s, i));
            // The flipped bit lies below Points for every stage here, so the partner stays in
            // range: with 8 points, node 1 of stage 3 takes nodes 1 and 5 of stage 2.
            shape.Arcs.emplace_back(node(s - 1, i ^ (1 << (s - 1))), node(s, i));
        }
    std::sort(shape.Arcs.begin(), shape.Arcs.end());
    return shape;
}

// The entry, layers of 1..Width inner nodes, the exit. Each node takes arcs from nodes up to Jump layers
// before it with the chance Density; a node left without a predecessor or a successor gets one in the
// neighbouring layer, so node 1 is the only entry and node N the only exit.
TShape Layered(const TGeneratorOptions& Options, TRandom& Random) {
    const int n = Options.Nodes;
    TShape shape{n, {}};
    // A single node is entry and exit at once; returning here also avoids looking for neighbouring
    // layers that do not exist.
    if (n == 1)
        return shape;
    std::vector<int> layer(n + 1, 0);
    int count = 0;
    for (int node = 2; node < n;) {
        // The limit n - node counts the inner nodes still unplaced and keeps the exit out of them:
        // with n 12 and node 10, only 10 and 11 remain. The width is at least 1, so the loop
        // always advances and no layer is empty.
        const int width = Random.Between(1, std::min(Options.Width, n - node));
        ++count;
        for (int k = 0; k < width; ++k)
            layer[node++] = count;
    }
    layer[n] = count + 1;
    // Lists the layer in ascending node order. The repair passes below index the result with a
    // random number, so both its order and its not being empty matter.
    auto inLayer = [&](int l) {
        std::vector<int> nodes;
        for (int v = 1; v <= n; ++v)
            if (layer[v] == l)
                nodes.push_back(v);
        return nodes;
    };
    // The density is turned into whole millionths once, 0.3 into 300000, so that each draw
    // compares integers only.
    const auto chance = static_cast<uint32_t>(std::llround(Options.Density * 1e6));
    std::vector<std::vector<bool>> arc(n + 1, std::vector<bool>(n + 1, false));
    // Chance comes last in the condition and so consumes a number only for pairs within reach.
    // Changing the order of the tests or of the loops would change the graphs of existing seeds.
    for (int to = 2; to <= n; ++to)
        for (int from = 1; from < to; ++from)
            if (layer[from] < layer[to] && layer[to] - layer[from] <= Options.Jump && Random.Chance(chance))
                arc[from][to] = true;
    // Runs before the successor pass, because an arc added here may already give a node of the
    // previous layer its successor. With Density 0 these two passes supply every arc.
    for (int to = 2; to <= n; ++to)
        if (std::none_of(arc.begin() + 1, arc.begin() + to, [&](const auto& row) { return row[to]; })) {
            const std::vector<int> before = inLayer(layer[to] - 1);
            arc[before[Random.Between(0, static_cast<int>(before.size()) - 1)]][to] = true;
        }
    for (int from = 1; from < n; ++from)
        if (std::none_of(arc[from].begin() + from + 1, arc[from].end(), [](bool a) { return a; })) {
            const std::vector<int> after = inLayer(layer[from] + 1);
            arc[from][after[Random.Between(0, static_cast<int>(after.size()) - 1)]] = true;
        }
    // Reading the matrix row by row yields each arc once and already in source order, so no sort
    // is needed.
    for (int from = 1; from <= n; ++from)
        for (int to = from + 1; to <= n; ++to)
            if (arc[from][to])
                shape.Arcs.emplace_back(from, to);
    return shape;
}

void CheckCommon(const TGeneratorOptions& Options) {
    const TValueRange& t = Options.Times;
    const TValueRange& v = Options.Volumes;
    CheckRange(TMessageId::OptionLeastNodeTime, "times", t.Min, 0, 65535);
    CheckOrder(TMessageId::OptionGreatestNodeTime, "times", t);
    CheckRange(TMessageId::OptionGreatestNodeTime, "times", t.Max, t.Min, 65535);
    // Written as a negated conjunction so that NaN, which fails every comparison, is refused too.
    if (!(Options.Ccr >= 0 && Options.Ccr <= 1000))
        Refuse(TMessage(TMessageId::CcrOutside, {std::to_string(Options.Ccr)}));
    // With Ccr above 0 the Volumes field is never used for drawing, so it is not checked.
    if (Options.Ccr == 0) {
        CheckRange(TMessageId::OptionLeastArcVolume, "volumes", v.Min, 1, 255);
        CheckOrder(TMessageId::OptionGreatestArcVolume, "volumes", v);
        CheckRange(TMessageId::OptionGreatestArcVolume, "volumes", v.Max, v.Min, 255);
    }
}

// The family's shape from its options, which are checked first; the layered family draws it.
TShape Shape(TGraphFamily Family, const TGeneratorOptions& Options, TRandom& Random) {
    const TGeneratorOptions& o = Options;
    switch (Family) {
    case TGraphFamily::Chain:
        CheckRange(TMessageId::OptionNodes, "nodes", o.Nodes, 1, MaxNodes);
        return Chain(o.Nodes);
    case TGraphFamily::ForkJoin:
        CheckRange(TMessageId::OptionBranches, "width", o.Width, 1, MaxNodes);
        CheckRange(TMessageId::OptionStages, "levels", o.Levels, 1, MaxNodes);
        // The 1LL factors make the product 64 bits wide. The check must precede ForkJoin, which
        // computes the same count in int.
        CheckNodeCount(Family, 1LL + 1LL * o.Levels * (o.Width + 1));
        return ForkJoin(o.Width, o.Levels);
    case TGraphFamily::InTree:
    case TGraphFamily::OutTree: {
        CheckRange(TMessageId::OptionLevels, "levels", o.Levels, 1, MaxNodes);
        CheckRange(TMessageId::OptionBranches, "branching", o.Branching, 1, MaxNodes);
        const long long tree = TreeNodes(o.Levels, o.Branching);
        // The added 1 is the sink or source that joins several leaves, by the same test as in
        // OutTree.
        CheckNodeCount(Family, tree + (tree - TreeNodes(o.Levels - 1, o.Branching) > 1 ? 1 : 0));
        return Family == TGraphFamily::InTree ? InTree(o.Levels, o.Branching)
                                              : OutTree(o.Levels, o.Branching);
    }
    case TGraphFamily::Diamond:
        CheckRange(TMessageId::OptionRows, "rows", o.Rows, 1, MaxNodes);
        CheckRange(TMessageId::OptionColumns, "cols", o.Cols, 1, MaxNodes);
        CheckNodeCount(Family, 1LL * o.Rows * o.Cols);
        return Diamond(o.Rows, o.Cols);
    case TGraphFamily::Gaussian:
        CheckRange(TMessageId::OptionMatrixSize, "size", o.Size, 2, 7);
        return Gaussian(o.Size);
    case TGraphFamily::Fft:
        if (o.Points != 2 && o.Points != 4 && o.Points != 8)
            Refuse(TMessage(TMessageId::FftPoints, {o.Points}));
        return Fft(o.Points);
    case TGraphFamily::Layered:
        CheckRange(TMessageId::OptionNodes, "nodes", o.Nodes, 1, MaxNodes);
        CheckRange(TMessageId::OptionLayerWidth, "width", o.Width, 1, MaxNodes);
        CheckRange(TMessageId::OptionArcLength, "jump", o.Jump, 1, MaxNodes);
        if (!(o.Density >= 0 && o.Density <= 1))
            Refuse(TMessage(TMessageId::DensityOutside, {std::to_string(o.Density)}));
        return Layered(o, Random);
    }
    Refuse(TMessageId::UnknownFamily);
}

// Volumes around Ccr × the mean time / 2, half of that either way.
TValueRange CcrVolumes(double Ccr, long long SumTimes, int Nodes) {
    const long long milli = std::llround(Ccr * 1000);
    // Adding half the divisor rounds to the nearest integer, and the clamp keeps the mean a legal
    // volume. For Ccr 1 and 8 nodes with times summing to 72, (72000 + 8000) / 16000 gives 5, and
    // the range becomes 3..7. A mean of 1 gives 1..1.
    const long long mean = std::clamp((milli * SumTimes + 1000LL * Nodes) / (2000LL * Nodes), 1LL, 255LL);
    return {static_cast<int>(mean - mean / 2), static_cast<int>(std::min(255LL, mean + mean / 2))};
}

// How many graphs the fixed shape can carry, up to Limit; 0 when the volumes depend on the times drawn.
long long ClassSize(const TShape& Shape, const TGeneratorOptions& Options, long long Limit) {
    const long long times = Options.Times.Max - Options.Times.Min + 1;
    long long volumes = Options.Volumes.Max - Options.Volumes.Min + 1;
    if (Options.Ccr > 0) {
        // Times that vary make the volume range differ from seed to seed, so no single count
        // applies; the caller takes 0 as "unknown" and skips its check.
        if (times > 1)
            return 0;
        // All times are equal here, so their sum is known without drawing.
        const TValueRange range = CcrVolumes(Options.Ccr, 1LL * Options.Times.Min * Shape.Nodes, Shape.Nodes);
        volumes = range.Max - range.Min + 1;
    }
    // Every node multiplies the count by the possible times and every arc by the possible volumes.
    // Two nodes, one arc, 2 times and 3 volumes give 2 * 2 * 3 = 12. Stopping at Limit keeps the
    // product from overflowing.
    long long size = 1;
    for (int k = 0; k < Shape.Nodes && size < Limit; ++k)
        size *= times;
    for (size_t k = 0; k < Shape.Arcs.size() && size < Limit; ++k)
        size *= volumes;
    return std::min(size, Limit);
}

} // namespace

const std::vector<TGraphFamily>& GraphFamilies() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<TGraphFamily> families = {
        TGraphFamily::Chain,   TGraphFamily::ForkJoin, TGraphFamily::InTree, TGraphFamily::OutTree,
        TGraphFamily::Diamond, TGraphFamily::Gaussian, TGraphFamily::Fft,    TGraphFamily::Layered};
    return families;
}

std::string_view FamilyName(TGraphFamily Family) {
    switch (Family) {
    case TGraphFamily::Chain:
        return "chain";
    case TGraphFamily::ForkJoin:
        return "fork-join";
    case TGraphFamily::InTree:
        return "in-tree";
    case TGraphFamily::OutTree:
        return "out-tree";
    case TGraphFamily::Diamond:
        return "diamond";
    case TGraphFamily::Gaussian:
        return "gaussian";
    case TGraphFamily::Fft:
        return "fft";
    case TGraphFamily::Layered:
        // The name differs from the enumerator, and FindGraphFamily accepts only this spelling.
        return "random";
    }
    return "";
}

// The match is exact, including case, and Family is left untouched when nothing matches.
bool FindGraphFamily(std::string_view Name, TGraphFamily& Family) {
    for (TGraphFamily family : GraphFamilies())
        if (FamilyName(family) == Name) {
            Family = family;
            return true;
        }
    return false;
}

TGeneratorOptions DefaultGeneratorOptions(TGraphFamily Family) {
    TGeneratorOptions options;
    options.Times = {1, 20};
    options.Volumes = {1, 9};
    switch (Family) {
    case TGraphFamily::Chain:
        options.Nodes = 8;
        break;
    case TGraphFamily::ForkJoin:
        options.Width = 4;
        options.Levels = 1;
        break;
    case TGraphFamily::InTree:
    case TGraphFamily::OutTree:
        options.Levels = 4;
        options.Branching = 2;
        break;
    case TGraphFamily::Diamond:
        options.Rows = 4;
        options.Cols = 4;
        break;
    case TGraphFamily::Gaussian:
        options.Size = 5;
        break;
    case TGraphFamily::Fft:
        options.Points = 4;
        break;
    case TGraphFamily::Layered:
        options.Nodes = 12;
        options.Width = 4;
        options.Density = 0.3;
        options.Jump = 2;
        break;
    }
    return options;
}

uint64_t MixSeed(uint64_t Value) {
    return TRandom(Value).Next();
}

uint64_t DerivedSeed(uint64_t Seed, uint64_t K) {
    // Attempt 0 keeps the seed itself, so the first distinct graph is the one GenerateGraph gives
    // for it. Mixing Seed before the xor keeps neighbouring seeds from meeting through a different
    // K.
    return K == 0 ? Seed : MixSeed(MixSeed(Seed) ^ K);
}

TTaskGraph GenerateGraph(TGraphFamily Family, const TGeneratorOptions& Options, uint64_t Seed) {
    CheckCommon(Options);
    TRandom random(Seed);
    // The draws follow a fixed order from one stream: the shape if it is layered, the times of
    // nodes 1..N, then the volumes. An extra draw anywhere shifts all that follow.
    const TShape shape = Shape(Family, Options, random);
    TNodeTimes times{};
    long long sumTimes = 0;
    for (int k = 1; k <= shape.Nodes; ++k) {
        times[k] = static_cast<uint16_t>(random.Between(Options.Times.Min, Options.Times.Max));
        sumTimes += times[k];
    }
    // Uses the sum of the times actually drawn, so the volumes can only be drawn after all the
    // times.
    const TValueRange volumes =
        Options.Ccr > 0 ? CcrVolumes(Options.Ccr, sumTimes, shape.Nodes) : Options.Volumes;
    TArcMatrix matrix{};
    long long oneProcessor = sumTimes;
    for (const auto& [from, to] : shape.Arcs) {
        matrix[from][to] = static_cast<uint8_t>(random.Between(volumes.Min, volumes.Max));
        // An arc counts twice its volume: 8 nodes of time 10 with 7 arcs of volume 5 make 80 + 70
        // = 150.
        oneProcessor += 2LL * matrix[from][to];
    }
    if (oneProcessor > GeneratedMaxTime)
        Refuse(TMessage(TMessageId::GeneratedTimeTooLong,
                        {std::string(FamilyName(Family)), oneProcessor, GeneratedMaxTime}));
    return BuildGraph(shape.Nodes, matrix, times);
}

std::vector<TGeneratedGraph> GenerateDistinctGraphs(TGraphFamily Family, const TGeneratorOptions& Options,
                                                    uint64_t Seed, int Count) {
    if (Count < 1)
        Refuse(TMessage(TMessageId::GraphCountTooSmall, {Count}));
    std::vector<TGeneratedGraph> graphs;
    // Generating the first graph also checks all the options, so ClassSize below works on valid
    // ranges.
    graphs.push_back({Seed, GenerateGraph(Family, Options, Seed)});
    // Layered shapes change with the seed, so the size of their class cannot be counted from one
    // shape; only the bound on attempts applies to them.
    if (Family != TGraphFamily::Layered) {
        TRandom unused(Seed);
        const long long size = ClassSize(Shape(Family, Options, unused), Options, Count);
        if (size > 0 && size < Count)
            Refuse(TMessage(TMessageId::FamilyTooSmall, {std::string(FamilyName(Family)), size, Count}));
    }
    // Two graphs count as the same when their task file texts are equal.
    std::set<std::string> seen{TaskFileText(graphs.front().Graph)};
    // The budget includes attempt 0, made above: a Count of 10 allows 2000 attempts, so the loop
    // makes at most 1999 more.
    const long long attempts = 1000 + 100LL * Count;
    for (long long a = 1; a < attempts && static_cast<int>(graphs.size()) < Count; ++a) {
        const uint64_t seed = DerivedSeed(Seed, static_cast<uint64_t>(a));
        TTaskGraph graph = GenerateGraph(Family, Options, seed);
        if (seen.insert(TaskFileText(graph)).second)
            graphs.push_back({seed, graph});
    }
    if (static_cast<int>(graphs.size()) < Count)
        Refuse(TMessage(TMessageId::TooFewDistinct,
                        {attempts, std::string(FamilyName(Family)), Seed, graphs.size(), Count}));
    return graphs;
}

} // namespace mvs
