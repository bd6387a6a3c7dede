// Which ready node a free processor takes: keys, tie rules, slots and the gate.
#include "DecisionSystem.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace mvs;

namespace {

// A task whose node 1 feeds nodes 2..5, which feed node 6; times and successor counts are set per test.
class Selection : public ::testing::Test {
  protected:
    // Must stay declared before fan, whose initializer writes into this folder.
    TTempFolder folder;
    std::string fan = folder.Write("fan.dat", {"6", "0 1 1 1 1 0", "0 0 0 0 0 1", "0 0 0 0 0 1",
                                               "0 0 0 0 0 1", "0 0 0 0 0 1", "0 0 0 0 0 0", "1 1 1 1 1 1"});

    // Gives every slot the same file and sets each node 1 to waiting, so that only nodes a test
    // passes to Ready can be taken.
    std::unique_ptr<TTestSystem> System(uint8_t strategy, int tasks = 1) {
        auto system =
            std::make_unique<TTestSystem>(2, 1, tasks, strategy, std::vector<std::string>(tasks, fan));
        for (int t = 1; t <= tasks; ++t)
            system->Node(t, 1).State = NodeWaiting;
        return system;
    }
    // Sets the state directly, without running the predecessors. The time is cut to 16 bits, so it
    // must not exceed 65535.
    static void Ready(TTestSystem& s, int t, int n, int time) {
        s.Node(t, n).State = NodeReady;
        s.Node(t, n).Time = static_cast<uint16_t>(time);
    }
};

// The node processor i takes, through the step the run uses; the node is given back afterwards, so the next
// question sees the same nodes.
TNodeRef Chosen(TTestSystem& s, int i) {
    // Needed before each question, because the tests write node fields directly between calls.
    s.NodesSetByHand();
    // The empty reference equals Ref(0, 0), the answer for no node. The gate is left as it was, so
    // one that a test closed stays closed.
    if (!s.TakeNode(i))
        return {};
    const TNodeRef chosen{s.CPU(i).TaskNo, s.CPU(i).NodeNo};
    s.Node(chosen.TaskNo, chosen.NodeNo).Taken = 0;
    s.MayTake[i] = 1;
    return chosen;
}

TNodeRef Ref(int t, int n) {
    return {uint8_t(t), uint8_t(n)};
}

} // namespace

// Nodes 3 and 5 tie at 2 and both beat node 2 with its 4; the later of the two wins.
TEST_F(Selection, MinimumTimeTakesTheLastOfEqualKeys) {
    auto s = System(StrategyMinTime);
    Ready(*s, 1, 2, 4);
    Ready(*s, 1, 3, 2);
    Ready(*s, 1, 5, 2);
    EXPECT_EQ(Chosen(*s, 1), Ref(1, 5));
}

// 300 does not fit in a byte: cut to 8 bits it would be 44, and node 4 with 100 would win.
TEST_F(Selection, MaximumTimeTakesTheLongest) {
    auto s = System(StrategyMaxTime);
    Ready(*s, 1, 2, 300);
    Ready(*s, 1, 4, 100);
    EXPECT_EQ(Chosen(*s, 1), Ref(1, 2));
}

// The counts set here replace those of the file. At 3 against 3 slot 2 wins; at 4 against 3 the
// larger count wins although its slot is lower.
TEST_F(Selection, MostSuccessorsPrefersTheHigherSlotOnATie) {
    auto s = System(StrategyMostSuccessors, 2);
    Ready(*s, 1, 2, 1);
    Ready(*s, 2, 3, 1);
    s->Node(1, 2).SuccCount = 3;
    s->Node(2, 3).SuccCount = 3;
    EXPECT_EQ(Chosen(*s, 1), Ref(2, 3));
    s->Node(1, 2).SuccCount = 4;
    EXPECT_EQ(Chosen(*s, 1), Ref(1, 2));
}

// A marked node 2 beats the later node 3. With both marks cleared only the order is left, and node
// 3 wins.
TEST_F(Selection, CriticalPathPrefersMarkedNodesThenTheLastEligible) {
    auto s = System(StrategyCriticalPath);
    Ready(*s, 1, 2, 1);
    Ready(*s, 1, 3, 1);
    s->Node(1, 2).InCriticalPath = 1;
    s->Node(1, 3).InCriticalPath = 0;
    EXPECT_EQ(Chosen(*s, 1), Ref(1, 2));
    s->Node(1, 2).InCriticalPath = 0;
    EXPECT_EQ(Chosen(*s, 1), Ref(1, 3));
}

// Both nodes are marked, so neither the mark nor the time of 500 against 1 keeps slot 1 ahead of
// slot 2.
TEST_F(Selection, CriticalPathLetsTheHigherSlotWinWhateverTheTimes) {
    auto s = System(StrategyCriticalPath, 2);
    Ready(*s, 1, 2, 500);
    Ready(*s, 2, 2, 1);
    s->Node(1, 2).InCriticalPath = 1;
    s->Node(2, 2).InCriticalPath = 1;
    EXPECT_EQ(Chosen(*s, 1), Ref(2, 2));
}

// Node 2 has the longer time but is already taken, so node 3 is chosen. Closing processor 1's gate
// stops only that processor: processor 2 still gets node 3, until that is taken too.
TEST_F(Selection, TakenNodesAndClosedGatesGiveNothing) {
    auto s = System(StrategyMaxTime);
    Ready(*s, 1, 2, 9);
    Ready(*s, 1, 3, 5);
    s->Node(1, 2).Taken = 1;
    EXPECT_EQ(Chosen(*s, 1), Ref(1, 3));
    s->MayTake[1] = 0;
    EXPECT_EQ(Chosen(*s, 1), Ref(0, 0));
    EXPECT_EQ(Chosen(*s, 2), Ref(1, 3));
    s->Node(1, 3).Taken = 1;
    EXPECT_EQ(Chosen(*s, 2), Ref(0, 0));
}
