// The layout of the graph picture: rows, spacing, nodes without predecessors, arc colours, label corners.
#include "GraphLayout.h"
#include "CritWay.h"
#include "TaskFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mvs;

namespace {

// A task file text from its rows, with CR LF line ends.
std::unique_ptr<TGraf> Graf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return ParseTaskFile(text, "layout.dat");
}

std::vector<int> Xs(const TGraphLayout& layout) {
    std::vector<int> xs;
    for (const auto& v : layout.Vertices)
        xs.push_back(v.Centre.X);
    return xs;
}

std::vector<int> Ys(const TGraphLayout& layout) {
    std::vector<int> ys;
    for (const auto& v : layout.Vertices)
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
std::unique_ptr<TGraf> Chain5() {
    return Graf({"5", "0 1 0 0 0", "0 0 1 0 0", "0 0 0 1 0", "0 0 0 0 1", "0 0 0 0 0", "1 1 1 1 1"});
}

// 1 -> 2, 3, 4 -> 5: a middle level of three nodes.
std::unique_ptr<TGraf> Fork3() {
    return Graf({"5", "0 1 1 1 0", "0 0 0 0 1", "0 0 0 0 1", "0 0 0 0 1", "0 0 0 0 0", "1 1 1 1 1"});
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
    struct Case {
        int height;
        std::vector<int> rows;
    } cases[] = {
        {463, {43, 136, 229, 322, 415}}, // row step 92.6 -> 93
        {250, {0, 50, 100, 150, 200}},   // exactly 50
        {252, {0, 50, 100, 150, 200}},   // 50.4 -> 50
        {253, {1, 52, 103, 154, 205}},   // 50.6 -> 51
    };
    const auto g = Chain5();
    for (const auto& c : cases)
        EXPECT_EQ(Ys(LayoutGraf(*g, 400, c.height)), c.rows) << "height " << c.height;

    // Halves of the row step go to the even neighbour: 37.5 -> 38 and 32.5 -> 32.
    const auto four = Graf({"4", "0 1 0 0", "0 0 1 0", "0 0 0 1", "0 0 0 0", "1 1 1 1"});
    EXPECT_EQ(Ys(LayoutGraf(*four, 400, 150)), (std::vector<int>{-12, 26, 64, 102}));
    EXPECT_EQ(Ys(LayoutGraf(*four, 400, 130)), (std::vector<int>{-18, 14, 46, 78}));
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
        const auto xs = Xs(LayoutGraf(*g, c.width, 300));
        EXPECT_EQ(xs[0], c.single) << "width " << c.width;
        EXPECT_EQ(xs[4], c.single) << "width " << c.width;
        EXPECT_EQ((std::vector<int>{xs[1], xs[2], xs[3]}), c.threeWide) << "width " << c.width;
    }
}

TEST(GraphLayout, ARowTakesItsNodesInNodeOrder) {
    // Levels 1, 2, 3, 2, 3: node 4 joins node 2's row and node 5 node 3's, each second from the left.
    const auto g = Graf({"5", "0 1 0 1 0", "0 0 1 0 0", "0 0 0 0 1", "0 0 0 0 1", "0 0 0 0 0", "1 1 1 1 1"});
    const auto layout = LayoutGraf(*g, 300, 300);
    EXPECT_EQ(Xs(layout), (std::vector<int>{130, 80, 80, 180, 180}));
    EXPECT_EQ(Ys(layout), (std::vector<int>{50, 150, 250, 150, 250}));
}

TEST(GraphLayout, ANodeWithoutPredecessorsIsDrawnBesideNodeOne) {
    // 1 -> 3 -> 4 and 2 -> 4: node 2 has no predecessors and so level 0; it shares the first row with
    // node 1, in node order.
    const auto g = Graf({"4", "0 0 1 0", "0 0 0 1", "0 0 0 1", "0 0 0 0", "4 5 6 7"});
    ASSERT_EQ(g->Vertices[2].Level, 0);
    ASSERT_EQ(g->LevelCount, 3);
    const auto layout = LayoutGraf(*g, 300, 300);
    EXPECT_EQ(Xs(layout), (std::vector<int>{80, 180, 130, 130}));
    EXPECT_EQ(Ys(layout), (std::vector<int>{50, 50, 150, 250}));
    EXPECT_EQ(Arc(layout, 2, 4).Start, (TLayoutPoint{180, 50}));
}

TEST(GraphLayout, PicturesAreCentredAndTimesSitToTheRight) {
    const auto g = Chain5();
    const auto layout = LayoutGraf(*g, 400, 463);
    ASSERT_EQ(layout.Vertices.size(), 5u);
    const auto& third = layout.Vertices[2];
    EXPECT_EQ(third.Number, 3);
    EXPECT_EQ(third.Centre, (TLayoutPoint{180, 229}));
    EXPECT_EQ(third.PictureCorner, (TLayoutPoint{160, 209}));
    EXPECT_EQ(third.TimeCorner, (TLayoutPoint{200, 219}));
}

TEST(GraphLayout, ArcsRunBetweenNodePointsWithTheirLabelTwoSeventhsAlong) {
    // A diamond 1 -> 2, 3 -> 4 on 400 by 200: rows at 17, 84, 151; row 2 at x 113 and 246.
    const auto g = Graf({"4", "0 7 255 0", "0 0 0 1", "0 0 0 2", "0 0 0 0", "1 1 1 1"});
    const auto layout = LayoutGraf(*g, 400, 200);
    ASSERT_EQ(layout.Arcs.size(), 4u);
    struct Case {
        int from, to;
        TLayoutPoint start, end, label;
        std::string text;
    } cases[] = {
        {1, 2, {180, 17}, {113, 84}, {156, 31}, "7"},   // -67 / 3.5 = -19.1 -> -19
        {1, 3, {180, 17}, {246, 84}, {194, 31}, "255"}, // 66 / 3.5 = 18.9 -> 19
        {2, 4, {113, 84}, {180, 151}, {127, 98}, "1"},
        {3, 4, {246, 84}, {180, 151}, {222, 98}, "2"},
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
    auto g = Graf({"3", "0 2 3", "0 0 1", "0 0 0", "10 20 5"});
    const auto plain = LayoutGraf(*g, 300, 300);
    for (const auto& arc : plain.Arcs)
        EXPECT_FALSE(arc.Critical) << arc.From << "-" << arc.To << " before the analysis";
    CalcCritWay(*g);
    const auto marked = LayoutGraf(*g, 300, 300);
    EXPECT_TRUE(Arc(marked, 1, 3).Critical);
    EXPECT_TRUE(Arc(marked, 1, 2).Critical);
    EXPECT_TRUE(Arc(marked, 2, 3).Critical);

    // Node 2 unmarked: the arcs to and from it are plain, the arc between the marked ends stays critical.
    g->Vertices[2].InCritWay = 0;
    const auto partly = LayoutGraf(*g, 300, 300);
    EXPECT_FALSE(Arc(partly, 1, 2).Critical);
    EXPECT_FALSE(Arc(partly, 2, 3).Critical);
    EXPECT_TRUE(Arc(partly, 1, 3).Critical);
}

TEST(GraphLayout, LabelsKeepTheirFirstFourCharacters) {
    struct Case {
        int time;
        std::string label;
    } cases[] = {{12345, "1234"}, {65535, "6553"}, {1000, "1000"}, {7, "7"}, {0, "0"}};
    for (const auto& c : cases) {
        const auto g = Graf({"1", "0", std::to_string(c.time)});
        const auto layout = LayoutGraf(*g, 200, 200);
        ASSERT_EQ(layout.Vertices.size(), 1u);
        EXPECT_EQ(layout.Vertices[0].TimeLabel, c.label) << c.time;
    }
}
