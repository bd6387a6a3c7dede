// Building a system: devices, task slots by priority, run tables, and failures that leave nothing behind.
#include "DecisionSystem.h"
#include "Errors.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace mvs;

namespace {

class DecisionSystem : public ::testing::Test {
  protected:
    // Must stay declared before the file names: members are initialised in this order, and each
    // name comes from a call on the folder.
    TTempFolder folder;
    // Node 3 has predecessors 1 and 2 and successors 4, 5 and 6.
    std::string a = folder.Write("a.dat", {"6", "0 1 1 0 0 0", "0 0 1 0 0 0", "0 0 0 1 1 1", "0 0 0 0 0 1",
                                           "0 0 0 0 0 1", "0 0 0 0 0 0", "1 2 3 4 5 6"});
    std::string b = folder.Write("b.dat", {"1", "0", "4"});
    // The files have 6, 1 and 2 nodes, so NodeCount alone tells which one landed in a slot.
    std::string c = folder.Write("c.dat", {"2", "0 1", "0 0", "1 1"});
};

} // namespace

TEST_F(DecisionSystem, CreateLeavesEverythingFreeAndReady) {
    TTestSystem s(3, 2, 1, 0, {a});
    EXPECT_EQ(s.CPUCount(), 3);
    EXPECT_EQ(s.BusCount(), 2);
    for (int i = 1; i <= 3; ++i) {
        const TCPU& cpu = *s.CPUs[i];
        EXPECT_EQ(cpu.Status, DeviceFree);
        EXPECT_EQ(cpu.FinishTime, 0);
        // The lists of a fresh processor hold one entry each, not zero.
        EXPECT_EQ(cpu.Outputs.size(), 1u);
        EXPECT_EQ(cpu.Transfers.size(), 1u);
        EXPECT_EQ(cpu.Inputs.size(), 1u);
        EXPECT_EQ(cpu.TimeLine.size(), 1u);
        EXPECT_EQ(s.MayTake[i], 1);
        EXPECT_EQ(s.NextBus[i], 1);
    }
    EXPECT_EQ(s.Buses[2]->Status, DeviceFree);
    // Slots past the requested count stay null.
    EXPECT_EQ(s.CPUs[4], nullptr);
    EXPECT_EQ(s.Buses[3], nullptr);
    // Two arcs come into node 3 and three leave it: 2 + 3 = 5.
    EXPECT_EQ(s.NeededTransfers[1][3], 5);
    EXPECT_EQ(s.Tasks[1]->MinTime, 1 + 2 + 3 + 5 + 6 + 4 * 2); // 1 -> 2 -> 3 -> 5 -> 6
    EXPECT_EQ(s.Tasks[1]->Nodes[3].InCriticalPath, 1);
}

TEST_F(DecisionSystem, PrioritiesPutEachListPositionInItsSlot) {
    TTaskPriorities swapped = DefaultTaskPriorities();
    // The index is the position in the list and the value is the slot, so the first file goes to
    // Tasks[2].
    swapped[1] = 2;
    swapped[2] = 1;
    TTestSystem s(1, 1, 2, 0, {a, b}, swapped);
    EXPECT_EQ(s.Tasks[2]->NodeCount, 6);
    EXPECT_EQ(s.Tasks[1]->NodeCount, 1);
    TTestSystem identity(1, 1, 2, 0, {a, b});
    EXPECT_EQ(identity.Tasks[1]->NodeCount, 6);

    TTaskPriorities three = DefaultTaskPriorities();
    // A swap is its own inverse and cannot show the direction of the mapping. A cycle of three
    // can: read the other way round, it would put b in slot 1.
    three[1] = 2, three[2] = 3, three[3] = 1;
    TTestSystem s3(1, 1, 3, 0, {a, b, c}, three);
    EXPECT_EQ(s3.Tasks[1]->NodeCount, 2); // c
    EXPECT_EQ(s3.Tasks[2]->NodeCount, 6); // a
    EXPECT_EQ(s3.Tasks[3]->NodeCount, 1); // b
}

TEST_F(DecisionSystem, AMissingFileFailsTheWholeConstruction) {
    // The missing file comes last, so the failure strikes after two good files are named.
    const std::string missing = (folder.Path / "gone.dat").string();
    try {
        TTestSystem s(2, 1, 3, 0, {a, b, missing});
        FAIL() << "constructed";
    } catch (const TaskFileError& error) {
        EXPECT_EQ(error.FileName, missing);
    }
}

TEST_F(DecisionSystem, ConfigurationsOutsideTheTablesAreRefused) {
    // Positions 1 and 2 both claim slot 1, which two tasks cannot share.
    TTaskPriorities twice = DefaultTaskPriorities();
    twice[2] = 1;
    EXPECT_THROW(TTestSystem(0, 1, 1, 0, {b}), std::invalid_argument);
    EXPECT_THROW(TTestSystem(21, 1, 1, 0, {b}), std::invalid_argument);
    EXPECT_THROW(TTestSystem(1, 21, 1, 0, {b}), std::invalid_argument);
    // Built directly from an empty task set, since the other lines go through file names. Each
    // line here breaks one limit and keeps the rest valid.
    EXPECT_THROW(TDecisionSystem(1, 1, 0, TTaskSet{}), std::invalid_argument);
    EXPECT_THROW(TTestSystem(1, 1, 9, 0, std::vector<std::string>(9, b)), std::invalid_argument);
    EXPECT_THROW(TTestSystem(1, 1, 1, 4, {b}), std::invalid_argument);
    EXPECT_THROW(TTestSystem(1, 1, 2, 0, {b, c}, twice), std::invalid_argument);
}

TEST_F(DecisionSystem, SystemsRunSideBySideWithoutSharingState) {
    TTestSystem first(2, 1, 1, 1, {a});
    // Same task, but one processor instead of two, so state leaking between the systems would be
    // likely to alter the schedule.
    TTestSystem second(1, 1, 1, 1, {a});
    first.PreliminaryPass();
    second.PreliminaryPass();
    // The passes are interleaved on purpose: each main pass starts after the other system's
    // preliminary pass.
    first.MainPass();
    second.MainPass();
    // The reference run has the first system's settings and goes through both passes without
    // interruption.
    TTestSystem alone(2, 1, 1, 1, {a});
    alone.PreliminaryPass();
    alone.MainPass();
    EXPECT_EQ(first.TotalTime(), alone.TotalTime());
    EXPECT_EQ(first.CPUs[1]->TimeLine, alone.CPUs[1]->TimeLine);
}
