// The two passes on small task sets, tick by tick where it matters.
#include "DecisionSystem.h"
#include "Errors.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

std::vector<TTimeSlot> Slots(const std::vector<std::tuple<int, int, int, int, int>>& runs) {
    std::vector<TTimeSlot> slots(1);
    for (auto [from, to, task, node, status] : runs)
        for (int k = from; k <= to; ++k)
            slots.push_back({uint8_t(task), uint8_t(node), uint8_t(status)});
    return slots;
}

class TwoNodeRun : public ::testing::Test {
  protected:
    TTaskFolder folder;
    std::string file = folder.Write("two.dat", {"2", "0 3", "0 0", "5 7"});
};

} // namespace

TEST_F(TwoNodeRun, PreliminaryPassPlacesBothNodesOnTheOnlyProcessor) {
    TDecisionSystem system(1, 1, 1, 1, {file});
    system.PreliminaryPass();
    const TGraf& g = *system.Tasks[1];
    EXPECT_EQ(system.CurrentTime, 15);
    EXPECT_EQ(g.Vertices[1].StartTime, 0);
    EXPECT_EQ(g.Vertices[1].EndTime, 5);
    EXPECT_EQ(g.Vertices[2].StartTime, 8);
    EXPECT_EQ(g.Vertices[2].EndTime, 15);
    EXPECT_EQ(g.Vertices[1].CPU, 1);
    EXPECT_EQ(g.Vertices[2].CPU, 1);
}

TEST_F(TwoNodeRun, MainPassWritesThenReadsTheArcOnOneBus) {
    TDecisionSystem system(1, 1, 1, 1, {file});
    system.PreliminaryPass();
    system.MainPass();
    EXPECT_EQ(system.TotalTime, 18);
    EXPECT_EQ(system.CPUs[1]->TimeLine,
              Slots({{1, 5, 1, 1, 0}, {6, 8, 0, 0, 1}, {9, 11, 1, 2, 2}, {12, 18, 1, 2, 0}}));
    EXPECT_EQ(system.Buses[1]->TimeLine,
              Slots({{1, 5, 0, 0, 1}, {6, 8, 1, 1, 0}, {9, 11, 1, 2, 0}, {12, 18, 0, 0, 1}}));
    EXPECT_DOUBLE_EQ(system.CPUs[1]->Load, 12.0 / 18 * 100);
    EXPECT_DOUBLE_EQ(system.Buses[1]->Load, 6.0 / 18 * 100);
    EXPECT_DOUBLE_EQ(system.CPULoad, system.CPUs[1]->Load);
    EXPECT_DOUBLE_EQ(system.BusLoad, system.Buses[1]->Load);
    const TGraf& g = *system.Tasks[1];
    EXPECT_EQ(g.Vertices[1].StartTime, 0);
    EXPECT_EQ(g.Vertices[1].EndTime, 5);
    EXPECT_EQ(g.Vertices[2].StartTime, 11);
    EXPECT_EQ(g.Vertices[2].EndTime, 18);
    EXPECT_EQ(system.EdgeBus[1][2][1], 1);
    EXPECT_EQ(system.TotalTime, g.MinTime);
}
