// The graph generator: every family gives legal tasks of its shape, the same ones for a seed on every
// platform, and as many distinct ones as its class holds.
#include "Generator.h"
#include "CriticalPath.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

using namespace mvs;

namespace {

// A legal task: 1..30 nodes, arcs forward only, node 1 the only entry and node N the only exit, volumes and
// times within the options' ranges, a one-processor time the analysis takes, and a file text the reader
// gives back unchanged.
void ExpectLegal(const TTaskGraph& Graph, const TGeneratorOptions& Options) {
    // A failed ASSERT_ leaves only this helper, and the calling test goes on. The bounds come
    // first because the loops below index the node array with n.
    const int n = Graph.NodeCount;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, MaxNodes);
    for (int k = 1; k <= n; ++k) {
        const TNode& v = Graph.Nodes[k];
        // Comparing two truth values checks both directions: node 1 has no predecessors and every
        // other node has some. A graph of one node must be entry and exit at once.
        EXPECT_EQ(v.PredCount == 0, k == 1) << "node " << k;
        EXPECT_EQ(v.SuccCount == 0, k == n) << "node " << k;
        EXPECT_GE(v.Time, Options.Times.Min);
        EXPECT_LE(v.Time, Options.Times.Max);
        for (int s = 1; s <= v.SuccCount; ++s) {
            EXPECT_GT(v.Succs[s], k);
            // With a ratio set, volumes are worked out from the node times and Options.Volumes is
            // not used, so only the limits of any arc, 1 to 255, can be asked for.
            EXPECT_GE(v.SuccVolumes[s], Options.Ccr > 0 ? 1 : Options.Volumes.Min);
            EXPECT_LE(v.SuccVolumes[s], Options.Ccr > 0 ? 255 : Options.Volumes.Max);
        }
    }
    // The analysis writes into the graph it is given; the copy keeps the const argument as
    // generated for the text below.
    TTaskGraph analysed = Graph;
    EXPECT_NO_THROW(CalcCriticalPath(analysed));
    const std::string text = TaskFileText(Graph);
    EXPECT_EQ(TaskFileText(*ParseTaskFile(text, "g.dat")), text);
}

// With arcs of every length taken, a node reaches another only through a direct arc as well.
void ExpectEveryPathHasItsArc(const TTaskGraph& Graph) {
    const int n = Graph.NodeCount;
    const TArcMatrix arcs = ArcMatrixOf(Graph);
    for (int from = 1; from <= n; ++from) {
        // One pass in rising order is enough because arcs only go forward: by the time v is looked
        // at, each node that could lead to it has been handled. This needs the order that
        // ExpectLegal checks.
        std::vector<bool> reached(n + 1, false);
        reached[from] = true;
        for (int v = from; v <= n; ++v)
            for (int w = v + 1; w <= n; ++w)
                if (reached[v] && arcs[v][w] != 0)
                    reached[w] = true;
        for (int to = from + 1; to <= n; ++to)
            if (reached[to]) {
                EXPECT_NE(arcs[from][to], 0) << from << " reaches " << to;
            }
    }
}

int ArcCount(const TTaskGraph& Graph) {
    int arcs = 0;
    for (int k = 1; k <= Graph.NodeCount; ++k)
        arcs += Graph.Nodes[k].SuccCount;
    return arcs;
}

TGeneratorOptions With(TGraphFamily Family, const std::function<void(TGeneratorOptions&)>& Change) {
    // The change is applied on top of the family's defaults, so a case names just the options it
    // is about.
    TGeneratorOptions options = DefaultGeneratorOptions(Family);
    Change(options);
    return options;
}

// A row of the shape table: Change edits the family's defaults, and Nodes and Arcs are the counts
// expected then. Name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
struct TShapeCase {
    const char* Name;
    TGraphFamily Family;
    std::function<void(TGeneratorOptions&)> Change;
    int Nodes;
    int Arcs;
};

// Rows that use this also pin the defaults themselves: a new default size would need new counts in
// the table.
const auto Defaults = [](TGeneratorOptions&) {};

const std::vector<TShapeCase>& ShapeCases() {
    using F = TGraphFamily;
    // Several rows fill the limit of 30 nodes exactly, such as the fork-join of 28 branches with
    // its entry and exit. Their counterparts one step over the limit are among the refused options
    // further down.
    static const std::vector<TShapeCase> cases = {
        {"chain", F::Chain, Defaults, 8, 7},
        {"chain_of_1", F::Chain, [](auto& o) { o.Nodes = 1; }, 1, 0},
        {"chain_of_30", F::Chain, [](auto& o) { o.Nodes = 30; }, 30, 29},
        {"fork_join", F::ForkJoin, Defaults, 6, 8},
        {"fork_join_of_28_branches", F::ForkJoin, [](auto& o) { o.Width = 28; }, 30, 56},
        {"fork_join_of_9_stages", F::ForkJoin,
         [](auto& o) {
             // Each stage adds two branches and a join, and the join starts the next stage: 9 × 3
             // + 1 = 28 nodes and 9 × 4 = 36 arcs.
             o.Width = 2;
             o.Levels = 9;
         },
         28, 36},
        {"in_tree", F::InTree, Defaults, 16, 22},
        {"in_tree_of_one_branch", F::InTree,
         [](auto& o) {
             // With one branch a level holds a single node, so the tree is a chain of 30 and needs
             // no extra node to gather its leaves.
             o.Branching = 1;
             o.Levels = 30;
         },
         30, 29},
        {"in_tree_of_a_root", F::InTree, [](auto& o) { o.Levels = 1; }, 1, 0},
        {"out_tree", F::OutTree, Defaults, 16, 22},
        {"out_tree_wide", F::OutTree,
         [](auto& o) {
             o.Branching = 28;
             o.Levels = 2;
         },
         30, 56},
        {"out_tree_of_three", F::OutTree,
         [](auto& o) {
             // The tree has 1 + 3 + 9 = 13 nodes, and one more joins the nine leaves because a
             // task may have only one exit. That makes 14 nodes and 12 + 9 = 21 arcs.
             o.Branching = 3;
             o.Levels = 3;
         },
         14, 21},
        {"diamond", F::Diamond, Defaults, 16, 24},
        {"diamond_row", F::Diamond,
         [](auto& o) {
             o.Rows = 1;
             o.Cols = 30;
         },
         30, 29},
        {"diamond_5_by_6", F::Diamond,
         [](auto& o) {
             // Five rows of 5 arcs along and six columns of 4 arcs down make 25 + 24 = 49.
             o.Rows = 5;
             o.Cols = 6;
         },
         30, 49},
        {"gaussian", F::Gaussian, Defaults, 14, 19},
        {"gaussian_2", F::Gaussian, [](auto& o) { o.Size = 2; }, 2, 1},
        {"gaussian_7", F::Gaussian, [](auto& o) { o.Size = 7; }, 27, 41},
        {"fft", F::Fft, Defaults, 10, 16},
        {"fft_2", F::Fft, [](auto& o) { o.Points = 2; }, 4, 4},
        {"fft_8", F::Fft, [](auto& o) { o.Points = 8; }, 26, 48},
    };
    return cases;
}

// The class adds nothing of its own; it is the suite name that ties the parameterised test to its
// table.
class GeneratorShape : public ::testing::TestWithParam<TShapeCase> {};

} // namespace

TEST_P(GeneratorShape, GivesLegalTasksOfItsShapeForEverySeed) {
    const TShapeCase& c = GetParam();
    const TGeneratorOptions options = With(c.Family, c.Change);
    // The seeds include both ends of the 64-bit range. The counts are the same for each of them:
    // in these families the seed must not change the size.
    for (uint64_t seed : {0ULL, 1ULL, 2ULL, 12345ULL, ~0ULL}) {
        SCOPED_TRACE(seed);
        const TTaskGraph graph = GenerateGraph(c.Family, options, seed);
        ExpectLegal(graph, options);
        EXPECT_EQ(graph.NodeCount, c.Nodes);
        EXPECT_EQ(ArcCount(graph), c.Arcs);
    }
}

// The case's own name replaces the running index, so a failure says which shape it was.
INSTANTIATE_TEST_SUITE_P(Families, GeneratorShape, ::testing::ValuesIn(ShapeCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// The in-tree is the out-tree turned round: the same arcs reversed, the numbers mirrored.
TEST(Generator, TheInTreeIsTheOutTreeReversed) {
    for (int branching : {1, 2, 3}) {
        TGeneratorOptions options = DefaultGeneratorOptions(TGraphFamily::OutTree);
        options.Branching = branching;
        options.Levels = 3;
        const TArcMatrix out = ArcMatrixOf(GenerateGraph(TGraphFamily::OutTree, options, 5));
        // Volumes are left out of the comparison, which asks only whether an arc is there, so the
        // two families need not draw the same numbers from seed 5.
        const TTaskGraph inTree = GenerateGraph(TGraphFamily::InTree, options, 5);
        const TArcMatrix in = ArcMatrixOf(inTree);
        const int n = inTree.NodeCount;
        // Node k of one tree is node n + 1 - k of the other. With branching 2 there are 8 nodes,
        // and the arc 7 → 8 of the in-tree answers to 1 → 2 of the out-tree.
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                EXPECT_EQ(in[i][j] != 0, out[n + 1 - j][n + 1 - i] != 0) << i << " -> " << j;
    }
}

// Random layered graphs over their whole range of options.
TEST(Generator, LayeredGraphsAreLegalOverTheirOptions) {
    for (int nodes : {1, 2, 3, 17, 30})
        for (int width : {1, 3, 30})
            for (double density : {0.0, 0.3, 1.0})
                for (int jump : {1, 2, 30}) {
                    // The combinations include a width or a jump far above the node count, such as
                    // 30 for a single node. These are legal options and must not be refused.
                    TGeneratorOptions options = DefaultGeneratorOptions(TGraphFamily::Layered);
                    options.Nodes = nodes;
                    options.Width = width;
                    options.Density = density;
                    options.Jump = jump;
                    // Eight seeds for each of the 135 combinations make 1080 graphs; the trace
                    // names the one that failed.
                    for (uint64_t seed = 0; seed < 8; ++seed) {
                        SCOPED_TRACE(testing::Message() << nodes << " nodes, width " << width << ", density "
                                                        << density << ", jump " << jump << ", seed " << seed);
                        const TTaskGraph graph = GenerateGraph(TGraphFamily::Layered, options, seed);
                        ExpectLegal(graph, options);
                        EXPECT_EQ(graph.NodeCount, nodes);
                        // At density 0 only the arcs that hold the graph together remain. With
                        // layers of one node that is a chain, so 17 nodes have 16 arcs and one
                        // node has none.
                        if (density == 0.0 && width == 1) {
                            EXPECT_EQ(ArcCount(graph), nodes - 1) << "one arc from each layer to the next";
                        }
                        // Among at most 30 nodes no arc can span 30 layers, so this jump forbids
                        // none, and density 1 takes each one allowed. Only then must a path come
                        // with its direct arc.
                        if (density == 1.0 && jump == 30)
                            ExpectEveryPathHasItsArc(graph);
                    }
                }
}

// The numbers come from the generator's own arithmetic, so this text is the same with every compiler and
// library; a difference here means seeds no longer give the graphs they gave.
TEST(Generator, ASeedGivesTheSameGraphEverywhere) {
    const TGeneratorOptions options = DefaultGeneratorOptions(TGraphFamily::Layered);
    // After the count, row k lists the arcs of node k by their end. The first, "0 3 6 0 0 3" and
    // zeros, means arcs to nodes 2, 3 and 6 with volumes 3, 6 and 3. The last line holds the
    // twelve times.
    EXPECT_EQ(TaskFileText(GenerateGraph(TGraphFamily::Layered, options, 42)),
              "12\r\n"
              "0 3 6 0 0 3 0 0 0 0 0 0\r\n"
              "0 0 0 0 8 8 0 0 0 7 0 0\r\n"
              "0 0 0 3 6 0 1 0 0 8 0 0\r\n"
              "0 0 0 0 0 0 0 9 0 0 0 0\r\n"
              "0 0 0 0 0 0 0 0 0 8 0 0\r\n"
              "0 0 0 0 0 0 0 0 0 0 1 0\r\n"
              "0 0 0 0 0 0 0 0 5 1 0 0\r\n"
              "0 0 0 0 0 0 0 0 0 0 5 0\r\n"
              "0 0 0 0 0 0 0 0 0 0 4 0\r\n"
              "0 0 0 0 0 0 0 0 0 0 9 0\r\n"
              "0 0 0 0 0 0 0 0 0 0 0 7\r\n"
              "0 0 0 0 0 0 0 0 0 0 0 0\r\n"
              "4 10 15 13 15 11 3 3 19 3 4 5\r\n");
    for (TGraphFamily family : GraphFamilies()) {
        SCOPED_TRACE(std::string(FamilyName(family)));
        const TGeneratorOptions defaults = DefaultGeneratorOptions(family);
        // Two calls in a row must agree, so a call may not depend on state left by an earlier one.
        // The next seed must give another text, if only through its times and volumes.
        EXPECT_EQ(TaskFileText(GenerateGraph(family, defaults, 7)),
                  TaskFileText(GenerateGraph(family, defaults, 7)));
        EXPECT_NE(TaskFileText(GenerateGraph(family, defaults, 7)),
                  TaskFileText(GenerateGraph(family, defaults, 8)));
    }
}

TEST(Generator, FamiliesAreFoundByTheirNames) {
    // A new family has to be listed in GraphFamilies and counted here; the loops over the families
    // in this file then cover it too.
    EXPECT_EQ(GraphFamilies().size(), 8u);
    for (TGraphFamily family : GraphFamilies()) {
        TGraphFamily found{};
        ASSERT_TRUE(FindGraphFamily(FamilyName(family), found)) << FamilyName(family);
        EXPECT_EQ(found, family);
    }
    TGraphFamily found{};
    // An unknown word and a known name in another case are both refused; the lookup does not
    // guess.
    EXPECT_FALSE(FindGraphFamily("tree", found));
    EXPECT_FALSE(FindGraphFamily("Chain", found));
}

// With a ratio of transfers to computation, an arc's transfer (twice its volume) takes about that many times
// a node's time.
TEST(Generator, VolumesFollowTheRatioOfTransfersToComputation) {
    TGeneratorOptions options = DefaultGeneratorOptions(TGraphFamily::Diamond);
    options.Rows = 5;
    options.Cols = 6;
    options.Times = {10, 10};
    options.Volumes = {200, 200}; // not used with a ratio
    // With times fixed at 10, a ratio of 2 asks for a transfer of 20 and so a volume near 10, here
    // 5 to 15. A ratio of 0.1 asks for a volume of 0.5, which is raised to 1. A ratio of 60 asks
    // for 300, more than the 255 an arc can hold.
    for (const auto& [ccr, low, high] :
         {std::tuple{2.0, 5, 15}, std::tuple{0.1, 1, 1}, std::tuple{60.0, 128, 255}}) {
        options.Ccr = ccr;
        SCOPED_TRACE(ccr);
        const TTaskGraph graph = GenerateGraph(TGraphFamily::Diamond, options, 3);
        ExpectLegal(graph, options);
        long sum = 0;
        for (int k = 1; k <= graph.NodeCount; ++k)
            for (int s = 1; s <= graph.Nodes[k].SuccCount; ++s) {
                EXPECT_GE(graph.Nodes[k].SuccVolumes[s], low);
                EXPECT_LE(graph.Nodes[k].SuccVolumes[s], high);
                sum += graph.Nodes[k].SuccVolumes[s];
            }
        // The exact comparison works because ccr is the very literal from the list. The other two
        // ratios run into the limits of a volume, so their mean says nothing about the ratio. The
        // seed is fixed, which makes the outcome repeatable.
        if (ccr == 2.0) { // the mean transfer within a fifth of twice the node time
            EXPECT_NEAR(2.0 * sum / ArcCount(graph), 20.0, 4.0);
        }
    }
}

TEST(Generator, OptionsOutOfRangeAreRefused) {
    using F = TGraphFamily;
    // Each row gives a piece of the expected message, the family and the change that makes its
    // options illegal. The piece is an option's name where one option is wrong by itself, and
    // "узлов" where the options together ask for too many nodes.
    const std::vector<std::tuple<const char*, F, std::function<void(TGeneratorOptions&)>>> cases = {
        {"nodes", F::Chain, [](auto& o) { o.Nodes = 0; }},
        {"nodes", F::Chain, [](auto& o) { o.Nodes = 31; }},
        {"узлов", F::ForkJoin,
         [](auto& o) {
             // Each number is legal alone, but 5 × (5 + 1) + 1 = 31 nodes is one too many.
             o.Width = 5;
             o.Levels = 5;
         }},
        {"width", F::ForkJoin, [](auto& o) { o.Width = 0; }},
        {"узлов", F::InTree, [](auto& o) { o.Levels = 5; }},
        {"узлов", F::OutTree,
         [](auto& o) {
             // One root, 29 leaves and the joining exit make 31; the shape table has 28 leaves as
             // the widest tree that fits.
             o.Branching = 29;
             o.Levels = 2;
         }},
        {"branching", F::OutTree, [](auto& o) { o.Branching = 0; }},
        {"узлов", F::Diamond,
         [](auto& o) {
             o.Rows = 5;
             o.Cols = 7;
         }},
        {"size", F::Gaussian, [](auto& o) { o.Size = 1; }},
        {"size", F::Gaussian, [](auto& o) { o.Size = 8; }},
        {"points", F::Fft, [](auto& o) { o.Points = 3; }},
        {"points", F::Fft, [](auto& o) { o.Points = 16; }},
        {"density", F::Layered, [](auto& o) { o.Density = 1.5; }},
        {"density", F::Layered, [](auto& o) { o.Density = -0.1; }},
        {"jump", F::Layered, [](auto& o) { o.Jump = 0; }},
        {"width", F::Layered, [](auto& o) { o.Width = 0; }},
        {"times", F::Chain,
         [](auto& o) {
             o.Times = {5, 4};
         }},
        {"times", F::Chain,
         [](auto& o) {
             o.Times = {0, 65536};
         }},
        {"volumes", F::Chain,
         [](auto& o) {
             // A volume of 0 would read as no arc in the file, so the lower limit is 1.
             o.Volumes = {0, 3};
         }},
        {"volumes", F::Chain,
         [](auto& o) {
             o.Volumes = {1, 256};
         }},
        {"ccr", F::Chain, [](auto& o) { o.Ccr = -1; }},
        {"64999", F::Chain,
         [](auto& o) {
             // Thirty nodes of 3000 take 90000 before any transfer is counted.
             o.Nodes = 30, o.Times = {3000, 3000};
         }},
        // Within the 16-bit clock, but past the last tick a run models.
        {"(65000) больше 64999", F::Chain,
         [](auto& o) {
             o.Nodes = 1, o.Times = {65000, 65000};
         }},
        {"(65068) больше 64999", F::Chain,
         [](auto& o) {
             // The transfer counts as well, at twice its volume: 32533 + 32533 + 2 = 65068. The
             // node times alone would make 65066.
             o.Nodes = 2, o.Times = {32533, 32533}, o.Volumes = {1, 1};
         }},
        // A range given backwards says so, not "outside 65535..65535".
        {"Наибольшее время узла (times) меньше наименьшего: 65535..0", F::Chain,
         [](auto& o) {
             o.Times = {65535, 0};
         }},
        {"Наибольший объём дуги (volumes) меньше наименьшего: 9..2", F::Chain,
         [](auto& o) {
             o.Volumes = {9, 2};
         }},
    };
    for (const auto& [says, family, change] : cases) {
        const TGeneratorOptions options = With(family, change);
        // EXPECT_THROW would check only the type, and here the message matters too. ADD_FAILURE is
        // reached only if nothing was thrown; an exception of another type is not caught here and
        // fails the test.
        try {
            GenerateGraph(family, options, 1);
            ADD_FAILURE() << FamilyName(family) << ": " << says;
        } catch (const GeneratorError& error) {
            EXPECT_NE(std::string(error.what()).find(says), std::string::npos) << error.what();
        }
    }
    // The last tick a run models is still taken.
    EXPECT_EQ(GenerateGraph(F::Chain,
                            With(F::Chain,
                                 [](auto& o) {
                                     // A single node has no transfers, so its time is the whole
                                     // total: 64999 passes where 65000 was refused above.
                                     o.Nodes = 1, o.Times = {64999, 64999};
                                 }),
                            1)
                  .Nodes[1]
                  .Time,
              64999);
}

TEST(Generator, GivesDistinctGraphsEachFromTheSeedItNames) {
    for (TGraphFamily family : GraphFamilies()) {
        SCOPED_TRACE(std::string(FamilyName(family)));
        const TGeneratorOptions options = DefaultGeneratorOptions(family);
        const std::vector<TGeneratedGraph> graphs = GenerateDistinctGraphs(family, options, 100, 25);
        // An ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(graphs.size(), 25u);
        // The search starts at the seed it was given, so the first graph is the one GenerateGraph
        // makes from 100 directly.
        EXPECT_EQ(graphs.front().Seed, 100u);
        std::set<std::string> texts;
        for (const TGeneratedGraph& g : graphs) {
            texts.insert(TaskFileText(g.Graph));
            // The Seed kept with a graph must be enough to make that graph again alone, without
            // repeating the search.
            EXPECT_EQ(TaskFileText(g.Graph), TaskFileText(GenerateGraph(family, options, g.Seed)));
        }
        // Equal texts fall together in the set, so a size of 25 means that no two graphs are the
        // same.
        EXPECT_EQ(texts.size(), 25u);
    }
}

// Giving each student a seed of their own must not give two of them the same file: file k of seed S and file
// k' of seed S' differ for nearby small seeds (with seeds S, S + 1, ... file 2 of S was file 1 of S + 1).
TEST(Generator, NearbySeedsShareNoFiles) {
    const TGraphFamily family = TGraphFamily::Layered;
    const TGeneratorOptions options = DefaultGeneratorOptions(family);
    std::set<std::string> texts;
    for (uint64_t seed = 0; seed < 2000; ++seed)
        for (uint64_t k = 0; k < 5; ++k)
            texts.insert(TaskFileText(GenerateGraph(family, options, DerivedSeed(seed, k))));
    // 2000 seeds with five files each; one repeated text anywhere would make the set smaller than
    // 10000.
    EXPECT_EQ(texts.size(), 10000u);
    const std::vector<TGeneratedGraph> two = GenerateDistinctGraphs(family, options, 2024, 2);
    const std::vector<TGeneratedGraph> next = GenerateDistinctGraphs(family, options, 2025, 1);
    // Index 1 is the second file of 2024, set against the first file of 2025.
    EXPECT_NE(TaskFileText(two[1].Graph), TaskFileText(next[0].Graph));
}

TEST(Generator, RefusesMoreDistinctGraphsThanTheClassHolds) {
    // The shape of a chain does not depend on the seed, so with one possible time and one possible
    // volume the class holds a single graph.
    TGeneratorOptions fixed = DefaultGeneratorOptions(TGraphFamily::Chain);
    fixed.Times = {5, 5};
    fixed.Volumes = {3, 3};
    EXPECT_EQ(GenerateDistinctGraphs(TGraphFamily::Chain, fixed, 1, 1).size(), 1u);
    try {
        GenerateDistinctGraphs(TGraphFamily::Chain, fixed, 1, 2);
        ADD_FAILURE() << "a chain of fixed times and volumes gave two graphs";
    } catch (const GeneratorError& error) {
        // The refusal must say how many graphs there are, so the user knows what can be asked for.
        // No shorter list is returned in place of the error.
        EXPECT_NE(std::string(error.what()).find("только 1 различных"), std::string::npos) << error.what();
    }

    // Two nodes of two times each and one volume: exactly four graphs.
    TGeneratorOptions four = fixed;
    // The volume stays at 3 from the options above, which leaves 2 × 2 × 1 = 4. Asking for exactly
    // four makes the search find each member, however often seeds repeat one.
    four.Nodes = 2;
    four.Times = {1, 2};
    EXPECT_EQ(GenerateDistinctGraphs(TGraphFamily::Chain, four, 9, 4).size(), 4u);
    EXPECT_THROW(GenerateDistinctGraphs(TGraphFamily::Chain, four, 9, 5), GeneratorError);

    // A random class is not counted beforehand: the search for members gives up.
    TGeneratorOptions single = DefaultGeneratorOptions(TGraphFamily::Layered);
    // Two nodes leave room for one arc, so only its volume of 1 or 2 can differ and the class has
    // two members.
    single.Nodes = 2;
    single.Times = {1, 1};
    single.Volumes = {1, 2};
    EXPECT_EQ(GenerateDistinctGraphs(TGraphFamily::Layered, single, 0, 2).size(), 2u);
    try {
        GenerateDistinctGraphs(TGraphFamily::Layered, single, 0, 3);
        ADD_FAILURE() << "three graphs from a class of two";
    } catch (const GeneratorError& error) {
        // The wording differs from the chain's message: this 2 is what the search had found when
        // it gave up, not a count worked out first.
        EXPECT_NE(std::string(error.what()).find("различных только 2"), std::string::npos) << error.what();
    }
    // Asking for no graphs is an error too and does not give an empty list.
    EXPECT_THROW(GenerateDistinctGraphs(TGraphFamily::Chain, fixed, 1, 0), GeneratorError);
}
