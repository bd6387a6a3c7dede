// Critical path marks, the critical path length and the one-processor time.
#include "CriticalPath.h"
#include "Errors.h"
#include "TaskFile.h"

#include <gtest/gtest.h>

using namespace mvs;

namespace {
// Nodes are numbered from 1, so the mark of node k lands at index k - 1.
std::vector<int> Marks(const TTaskGraph& g) {
    std::vector<int> marks;
    for (int k = 1; k <= g.NodeCount; ++k)
        marks.push_back(g.Nodes[k].InCriticalPath);
    return marks;
}
} // namespace

TEST(CriticalPath, OneNode) {
    auto g = ParseTaskFile("1\r\n0\r\n7\r\n", "one.dat");
    CalcCriticalPath(*g);
    EXPECT_EQ(Marks(*g), (std::vector<int>{1}));
    EXPECT_EQ(g->MinTime, 7);
    EXPECT_EQ(g->MaxTime, 7);
}

TEST(CriticalPath, ThreeNodeExampleAndRepeatedCalls) {
    auto g = ParseTaskFile("3\r\n0 2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n", "three.dat");
    // The second call must overwrite the first one's results, not add to them.
    for (int call = 0; call < 2; ++call) {
        CalcCriticalPath(*g);
        EXPECT_EQ(Marks(*g), (std::vector<int>{1, 1, 1}));
        // An arc costs twice its volume: 10 + 4 + 20 + 2 + 5 = 41.
        EXPECT_EQ(g->MinTime, 41);
        // All times and all arcs, one after another: 35 + 2 * (2 + 3 + 1) = 47.
        EXPECT_EQ(g->MaxTime, 47);
    }
}

TEST(CriticalPath, OnlyTheLongerBranchIsMarked) {
    // 1 -> 2 -> 4 (times 1, 10, 1) and 1 -> 3 -> 4 with node 3 of time 3 or 10.
    auto g = ParseTaskFile("4\r\n0 1 1 0\r\n0 0 0 1\r\n0 0 0 1\r\n0 0 0 0\r\n1 10 3 1\r\n", "a.dat");
    CalcCriticalPath(*g);
    EXPECT_EQ(Marks(*g), (std::vector<int>{1, 1, 0, 1}));
    // The branch through node 3 takes only 1 + 2 + 3 + 2 + 1 = 9, so node 3 stays unmarked.
    EXPECT_EQ(g->MinTime, 1 + 2 + 10 + 2 + 1);
    auto h = ParseTaskFile("4\r\n0 1 1 0\r\n0 0 0 1\r\n0 0 0 1\r\n0 0 0 0\r\n1 10 10 1\r\n", "b.dat");
    CalcCriticalPath(*h);
    // Both branches now take 16, and a tie marks both.
    EXPECT_EQ(Marks(*h), (std::vector<int>{1, 1, 1, 1}));
}

TEST(CriticalPath, RejectsATaskLongerThanTheClock) {
    auto g = ParseTaskFile("2\r\n0 1\r\n0 0\r\n65000 533\r\n", "long.dat");
    EXPECT_NO_THROW(CalcCriticalPath(*g)); // exactly 65535 with the arc
    EXPECT_EQ(g->MaxTime, 65535);
    // One unit more makes 65000 + 2 + 534 = 65536, just past the limit.
    auto h = ParseTaskFile("2\r\n0 1\r\n0 0\r\n65000 534\r\n", "long.dat");
    EXPECT_THROW(CalcCriticalPath(*h), RunError);
}
