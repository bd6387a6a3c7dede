// The layout of the graph picture: rows, spacing, nodes without predecessors, arc colours, label corners.
#include "GraphLayout.h"
#include "CriticalPath.h"
#include "TaskFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace mvs;

namespace {

// A task file text from its rows, with CR LF line ends.
std::unique_ptr<TTaskGraph> Graph(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return ParseTaskFile(text, "layout.dat");
}

std::vector<int> Xs(const TGraphLayout& layout) {
    std::vector<int> xs;
    for (const auto& v : layout.Nodes)
        xs.push_back(v.Centre.X);
    return xs;
}

std::vector<int> Ys(const TGraphLayout& layout) {
    std::vector<int> ys;
    for (const auto& v : layout.Nodes)
        ys.push_back(v.Centre.Y);
    return ys;
}

const TArcLayout& Arc(const TGraphLayout& layout, int from, int to) {
    for (const auto& arc : layout.Arcs)
        if (arc.From == from && arc.To == to)
            return arc;
    throw std::runtime_error("no arc " + std::to_string(from) + "-" + std::to_string(to));
}

// 1 -> 2 -> 3 -> 4 -> 5: five levels of one node each.
std::unique_ptr<TTaskGraph> Chain5() {
    return Graph({"5", "0 1 0 0 0", "0 0 1 0 0", "0 0 0 1 0", "0 0 0 0 1", "0 0 0 0 0", "1 1 1 1 1"});
}

// 1 -> 2 -> ... -> Count: a level for each node.
std::unique_ptr<TTaskGraph> Chain(int Count) {
    std::vector<std::string> lines = {std::to_string(Count)};
    for (int row = 1; row <= Count; ++row) {
        std::string line;
        for (int column = 1; column <= Count; ++column)
            line += (column == 1 ? "" : " ") + std::string(column == row + 1 ? "1" : "0");
        lines.push_back(line);
    }
    lines.push_back(std::string(2 * Count - 1, ' '));
    for (int k = 0; k < Count; ++k)
        lines.back()[2 * k] = '1';
    return Graph(lines);
}

// 1 -> 2, 3, 4 -> 5: a middle level of three nodes.
std::unique_ptr<TTaskGraph> Fork3() {
    return Graph({"5", "0 1 1 1 0", "0 0 0 0 1", "0 0 0 0 1", "0 0 0 0 1", "0 0 0 0 0", "1 1 1 1 1"});
}

} // namespace

TEST(GraphLayout, RoundsHalvesToEven) {
    struct Case {
        int numerator, denominator, expected;
    } cases[] = {{5, 2, 2}, {7, 2, 4}, {-5, 2, -2},    {-7, 2, -4},  {463, 5, 93},   {10, 4, 2}, {14, 4, 4},
                 {2, 3, 1}, {1, 3, 0}, {-134, 7, -19}, {132, 7, 19}, {-132, 7, -19}, {0, 7, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.numerator, c.denominator), c.expected)
            << c.numerator << "/" << c.denominator;
}

TEST(GraphLayout, RowsFollowTheLevelsFromTheTop) {
    // Rows whose balls fit stay at r * round(H / rows) - 50, down to a first ball 5 pixels from the top.
    struct Case {
        int height;
        std::vector<int> rows;
    } cases[] = {
        {463, {43, 136, 229, 322, 415}}, // row step 92.6 -> 93
        {375, {25, 100, 175, 250, 325}}, // exactly 75: the first ball 5 pixels from the top
        {374, {25, 100, 175, 250, 325}}, // 74.8 -> 75
    };
    const auto g = Chain5();
    for (const auto& c : cases)
        EXPECT_EQ(Ys(LayoutGraph(*g, 400, c.height)), c.rows) << "height " << c.height;

    // Halves of the row step go to the even neighbour: 82.5 -> 82 and 83.5 -> 84.
    const auto four = Chain(4);
    EXPECT_EQ(Ys(LayoutGraph(*four, 400, 330)), (std::vector<int>{32, 114, 196, 278}));
    EXPECT_EQ(Ys(LayoutGraph(*four, 400, 334)), (std::vector<int>{34, 118, 202, 286}));
}

TEST(GraphLayout, RowsThatCutTheFirstBallOffMoveDownOrCloseUp) {
    // Moved down as they are while the last row's ball stays 5 pixels above the bottom, else spread
    // evenly from y = 25 to H - 25.
    struct Case {
        int levels, height;
        std::vector<int> rows;
    } cases[] = {
        {5, 372, {25, 99, 173, 247, 321}},                // step 74 (74.4): down 1
        {5, 300, {25, 85, 145, 205, 265}},                // step 60: down 15
        {8, 428, {25, 79, 133, 187, 241, 295, 349, 403}}, // 53.5 -> 54: down 21, the last ball just fits
        {5, 253, {25, 76, 127, 177, 228}},                // 51 (50.6): down 24 would leave 4 pixels
        {5, 250, {25, 75, 125, 175, 225}},                // exactly 50: both ways alike
        {4, 150, {25, 58, 92, 125}},                      // 37.5 -> 38: balls overlap
        {1, 60, {25}},                                    // alone in a row 60 high
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ys(LayoutGraph(*Chain(c.levels), 400, c.height)), c.rows)
            << c.levels << " levels on " << c.height;
}

TEST(GraphLayout, EveryBallIsWholeAndTheRowsEvenlySpacedAtAnyHeight) {
    for (int levels = 1; levels <= MaxNodes; ++levels) {
        const auto g = Chain(levels);
        for (int height = 50; height <= 800; ++height) {
            const auto ys = Ys(LayoutGraph(*g, 400, height));
            const int step = RoundHalfEven(height, levels);
            ASSERT_GE(ys.front() - NodePictureSize / 2, 5) << levels << " levels on " << height;
            ASSERT_LE(ys.back() + NodePictureSize / 2, height - 5) << levels << " levels on " << height;
            for (std::size_t r = 1; r < ys.size(); ++r) {
                const int gap = ys[r] - ys[r - 1];
                ASSERT_GE(gap, 0) << levels << " levels on " << height << ", row " << r + 1;
                ASSERT_LE(gap, step) << levels << " levels on " << height << ", row " << r + 1;
                ASSERT_LE(std::abs(gap - (ys[1] - ys[0])), 1) << levels << " levels on " << height;
            }
        }
    }
}

TEST(GraphLayout, NodesOfARowAreSpreadEvenlyAcrossTheWidth) {
    struct Case {
        int width;
        int single;                 // x of a node alone in its row: round(W / 2) - 20
        std::vector<int> threeWide; // x of three nodes: i * round(W / 4) - 20
    } cases[] = {
        {400, 180, {80, 180, 280}},  {718, 339, {160, 340, 520}}, // 179.5 -> 180
        {714, 337, {158, 336, 514}},                              // 178.5 -> 178
        {41, 0, {-10, 0, 10}},                                    // 20.5 -> 20 and 10.25 -> 10
        {43, 2, {-9, 2, 13}},                                     // 21.5 -> 22 and 10.75 -> 11
    };
    const auto g = Fork3();
    for (const auto& c : cases) {
        const auto xs = Xs(LayoutGraph(*g, c.width, 300));
        EXPECT_EQ(xs[0], c.single) << "width " << c.width;
        EXPECT_EQ(xs[4], c.single) << "width " << c.width;
        EXPECT_EQ((std::vector<int>{xs[1], xs[2], xs[3]}), c.threeWide) << "width " << c.width;
    }
}

TEST(GraphLayout, ARowTakesItsNodesInNodeOrder) {
    // Levels 1, 2, 3, 2, 3: node 4 joins node 2's row and node 5 node 3's, each second from the left.
    const auto g = Graph({"5", "0 1 0 1 0", "0 0 1 0 0", "0 0 0 0 1", "0 0 0 0 1", "0 0 0 0 0", "1 1 1 1 1"});
    const auto layout = LayoutGraph(*g, 300, 300);
    EXPECT_EQ(Xs(layout), (std::vector<int>{130, 80, 80, 180, 180}));
    EXPECT_EQ(Ys(layout), (std::vector<int>{50, 150, 250, 150, 250}));
}

TEST(GraphLayout, ANodeWithoutPredecessorsIsDrawnBesideNodeOne) {
    // 1 -> 3 -> 4 and 2 -> 4: node 2 has no predecessors and so level 0; it shares the first row with
    // node 1, in node order.
    const auto g = Graph({"4", "0 0 1 0", "0 0 0 1", "0 0 0 1", "0 0 0 0", "4 5 6 7"});
    ASSERT_EQ(g->Nodes[2].Level, 0);
    ASSERT_EQ(g->LevelCount, 3);
    const auto layout = LayoutGraph(*g, 300, 300);
    EXPECT_EQ(Xs(layout), (std::vector<int>{80, 180, 130, 130}));
    EXPECT_EQ(Ys(layout), (std::vector<int>{50, 50, 150, 250}));
    EXPECT_EQ(Arc(layout, 2, 4).Start, (TLayoutPoint{180, 50}));
}

TEST(GraphLayout, PicturesAreCentredAndTimesSitToTheRight) {
    const auto g = Chain5();
    const auto layout = LayoutGraph(*g, 400, 463);
    ASSERT_EQ(layout.Nodes.size(), 5u);
    const auto& third = layout.Nodes[2];
    EXPECT_EQ(third.Number, 3);
    EXPECT_EQ(third.Centre, (TLayoutPoint{180, 229}));
    EXPECT_EQ(third.PictureCorner, (TLayoutPoint{160, 209}));
    EXPECT_EQ(third.TimeCorner, (TLayoutPoint{200, 219}));
}

TEST(GraphLayout, ArcsRunBetweenNodePointsWithTheirLabelTwoSeventhsAlong) {
    // A diamond 1 -> 2, 3 -> 4 on 400 by 200: rows at 25, 92, 159 (17, 84, 151 moved down to keep node 1
    // whole); row 2 at x 113 and 246.
    const auto g = Graph({"4", "0 7 255 0", "0 0 0 1", "0 0 0 2", "0 0 0 0", "1 1 1 1"});
    const auto layout = LayoutGraph(*g, 400, 200);
    ASSERT_EQ(layout.Arcs.size(), 4u);
    struct Case {
        int from, to;
        TLayoutPoint start, end, label;
        std::string text;
    } cases[] = {
        {1, 2, {180, 25}, {113, 92}, {156, 39}, "7"},   // -67 / 3.5 = -19.1 -> -19
        {1, 3, {180, 25}, {246, 92}, {194, 39}, "255"}, // 66 / 3.5 = 18.9 -> 19
        {2, 4, {113, 92}, {180, 159}, {127, 106}, "1"},
        {3, 4, {246, 92}, {180, 159}, {222, 106}, "2"},
    };
    for (const auto& c : cases) {
        const auto& arc = Arc(layout, c.from, c.to);
        EXPECT_EQ(arc.Start, c.start) << c.from << "-" << c.to;
        EXPECT_EQ(arc.End, c.end) << c.from << "-" << c.to;
        EXPECT_EQ(arc.LabelCorner, c.label) << c.from << "-" << c.to;
        EXPECT_EQ(arc.Label, c.text) << c.from << "-" << c.to;
    }
    // Drawing order: by source node, then by successor.
    EXPECT_EQ(layout.Arcs[0].To, 2);
    EXPECT_EQ(layout.Arcs[1].To, 3);
    EXPECT_EQ(layout.Arcs[2].From, 2);
}

TEST(GraphLayout, AnArcIsCriticalWhenBothEndsAreMarked) {
    // 1 -> 2 -> 3 and 1 -> 3 (the three-node example): all nodes lie on the critical path, so arc 1 -> 3
    // is critical although it is not on the longest path itself.
    auto g = Graph({"3", "0 2 3", "0 0 1", "0 0 0", "10 20 5"});
    const auto plain = LayoutGraph(*g, 300, 300);
    for (const auto& arc : plain.Arcs)
        EXPECT_FALSE(arc.Critical) << arc.From << "-" << arc.To << " before the analysis";
    CalcCriticalPath(*g);
    const auto marked = LayoutGraph(*g, 300, 300);
    EXPECT_TRUE(Arc(marked, 1, 3).Critical);
    EXPECT_TRUE(Arc(marked, 1, 2).Critical);
    EXPECT_TRUE(Arc(marked, 2, 3).Critical);

    // Node 2 unmarked: the arcs to and from it are plain, the arc between the marked ends stays critical.
    g->Nodes[2].InCriticalPath = 0;
    const auto partly = LayoutGraph(*g, 300, 300);
    EXPECT_FALSE(Arc(partly, 1, 2).Critical);
    EXPECT_FALSE(Arc(partly, 2, 3).Critical);
    EXPECT_TRUE(Arc(partly, 1, 3).Critical);
}

TEST(GraphLayout, TimesAreWhole) {
    struct Case {
        int time;
        std::string label;
    } cases[] = {{12345, "12345"}, {65535, "65535"}, {10000, "10000"}, {1000, "1000"}, {7, "7"}, {0, "0"}};
    for (const auto& c : cases) {
        const auto g = Graph({"1", "0", std::to_string(c.time)});
        const auto layout = LayoutGraph(*g, 200, 200);
        ASSERT_EQ(layout.Nodes.size(), 1u);
        EXPECT_EQ(layout.Nodes[0].TimeLabel, c.label) << c.time;
    }
}
