// The two passes on small task sets, tick by tick where it matters.
#include "DecisionSystem.h"
#include "Errors.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace mvs;

namespace {

// Expands {from, to, task, node, status} into one slot a tick, both ends included, after a filler
// at index 0 so that tick k sits at index k. Slots are only appended, so the ranges must start at
// 1 and follow on without gaps: {1, 5} and {6, 8} give 1 + 5 + 3 = 9 entries.
std::vector<TTimeSlot> Slots(const std::vector<std::tuple<int, int, int, int, int>>& runs) {
    std::vector<TTimeSlot> slots(1);
    for (auto [from, to, task, node, status] : runs)
        for (int k = from; k <= to; ++k)
            slots.push_back({uint8_t(task), uint8_t(node), uint8_t(status)});
    return slots;
}

// Node 1 takes 5 ticks and node 2 takes 7, with an arc of volume 3 from the first to the second.
class TwoNodeRun : public ::testing::Test {
  protected:
    TTempFolder folder;
    std::string file = folder.Write("two.dat", {"2", "0 3", "0 0", "5 7"});
};

} // namespace

// This pass counts the arc once, even between nodes on the same processor: 5 + 3 + 7 = 15, with
// node 2 starting at 8.
TEST_F(TwoNodeRun, PreliminaryPassPlacesBothNodesOnTheOnlyProcessor) {
    TTestSystem system(1, 1, 1, 1, {file});
    system.PreliminaryPass();
    const TTaskGraph& g = *system.Tasks[1];
    EXPECT_EQ(system.CurrentTime, 15);
    EXPECT_EQ(g.Nodes[1].StartTime, 0);
    EXPECT_EQ(g.Nodes[1].EndTime, 5);
    EXPECT_EQ(g.Nodes[2].StartTime, 8);
    EXPECT_EQ(g.Nodes[2].EndTime, 15);
    EXPECT_EQ(g.Nodes[1].CPU, 1);
    EXPECT_EQ(g.Nodes[2].CPU, 1);
}

// Here the arc costs its volume twice, a write and then a read, so the run takes 5 + 3 + 3 + 7 =
// 18 ticks against 15 in the preliminary pass.
TEST_F(TwoNodeRun, MainPassWritesThenReadsTheArcOnOneBus) {
    TTestSystem system(1, 1, 1, 1, {file});
    system.PreliminaryPass();
    system.MainPass();
    EXPECT_EQ(system.TotalTime(), 18);
    // The processor has no node during the write in ticks 6 to 8. It already holds node 2 during
    // the read in ticks 9 to 11, but with a status other than working.
    EXPECT_EQ(system.CPUs[1]->TimeLine,
              Slots({{1, 5, 1, 1, 0}, {6, 8, 0, 0, 1}, {9, 11, 1, 2, 2}, {12, 18, 1, 2, 0}}));
    // The write is recorded under the sending node 1 and the read under the receiving node 2.
    EXPECT_EQ(system.Buses[1]->TimeLine,
              Slots({{1, 5, 0, 0, 1}, {6, 8, 1, 1, 0}, {9, 11, 1, 2, 0}, {12, 18, 0, 0, 1}}));
    // Only executing counts as processor load, 5 + 7 = 12 ticks; the three ticks of reading do
    // not. The bus works 3 + 3 = 6.
    EXPECT_DOUBLE_EQ(system.CPUs[1]->Load, 12.0 / 18 * 100);
    EXPECT_DOUBLE_EQ(system.Buses[1]->Load, 6.0 / 18 * 100);
    EXPECT_DOUBLE_EQ(system.CPULoad(), system.CPUs[1]->Load);
    EXPECT_DOUBLE_EQ(system.BusLoad(), system.Buses[1]->Load);
    const TTaskGraph& g = *system.Tasks[1];
    EXPECT_EQ(g.Nodes[1].StartTime, 0);
    EXPECT_EQ(g.Nodes[1].EndTime, 5);
    // A start time is the moment before the first tick, so a start at 11 means executing in ticks
    // 12 to 18.
    EXPECT_EQ(g.Nodes[2].StartTime, 11);
    EXPECT_EQ(g.Nodes[2].EndTime, 18);
    EXPECT_EQ(system.EdgeBus[1][2][1], 1);
    // Nothing competes with this chain, so the run reaches the task's lower bound exactly.
    EXPECT_EQ(system.TotalTime(), g.MinTime);
}

// Without arcs there is nothing to transfer, so both passes end at 4, the processor is busy
// throughout and the bus not at all.
TEST(SimulationCycle, SingleNodeEndsAtItsTime) {
    TTempFolder folder;
    TTestSystem system(1, 1, 1, 0, {folder.Write("one.dat", {"1", "0", "4"})});
    system.PreliminaryPass();
    EXPECT_EQ(system.CurrentTime, 4);
    system.MainPass();
    EXPECT_EQ(system.TotalTime(), 4);
    EXPECT_DOUBLE_EQ(system.CPULoad(), 100);
    EXPECT_DOUBLE_EQ(system.BusLoad(), 0);
}

// Nodes 2 and 3 both take 6 ticks, so the tie rule alone decides which processor gets which. The
// second bus lets both reads happen in the same tick.
TEST(SimulationCycle, TwoProcessorsTakeTheTwoSuccessorsInOneStep) {
    TTempFolder folder;
    const auto file = folder.Write("fork.dat", {"4", "0 1 1 0", "0 0 0 1", "0 0 0 1", "0 0 0 0", "2 6 6 1"});
    TTestSystem system(2, 2, 1, 1, {file});
    system.PreliminaryPass();
    system.MainPass();
    const TTaskGraph& g = *system.Tasks[1];
    // Node 1 writes its two outputs one after the other (ticks 2-3, 3-4); at 4 both successors are ready,
    // processor 1 takes the later of the equal nodes and processor 2 the other, and both read until 5.
    EXPECT_EQ(g.Nodes[3].CPU, 1);
    EXPECT_EQ(g.Nodes[2].CPU, 2);
    EXPECT_EQ(g.Nodes[2].StartTime, 5);
    EXPECT_EQ(g.Nodes[3].StartTime, 5);
}

// Directory order is unspecified, so the paths are sorted; callers that keep the first 8 or 4 then
// get the same tasks on each run.
std::vector<std::string> ExampleFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(MVS_EXAMPLES))
        if (entry.path().extension() == ".dat")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    EXPECT_GE(files.size(), 8u);
    return files;
}

// A node's processor is the one whose time line shows it executing.
void ExpectNodesOnTheirProcessors(const TTestSystem& s) {
    for (int t = 1; t <= s.TaskCount(); ++t)
        for (int n = 1; n <= s.Tasks[t]->NodeCount; ++n) {
            const TNode& v = s.Node(t, n);
            // Asserted rather than expected, because the number indexes CPUs below.
            ASSERT_GE(v.CPU, 1);
            ASSERT_LE(v.CPU, s.CPUCount());
            EXPECT_EQ(v.EndTime - v.StartTime, v.Time);
            // A node from 11 to 18 must fill ticks 12 to 18. A node of time zero fills none, and
            // the loop does not run.
            for (int k = v.StartTime + 1; k <= v.EndTime; ++k)
                EXPECT_EQ(s.CPUs[v.CPU]->TimeLine[k], (TTimeSlot{uint8_t(t), uint8_t(n), DeviceWorking}))
                    << "task " << t << " node " << n << " tick " << k;
        }
}

// The bus counts include one bus shared by up to 20 processors, as many buses as processors, and
// two buses for a single processor.
TEST(SimulationCycle, ExampleTasksKeepTheRunInvariants) {
    std::vector<std::string> files = ExampleFiles();
    files.resize(8);
    for (int tasks : {1, 3, 8})
        for (int cpus : {1, 2, 5, 20})
            for (int buses : {1, 2, cpus})
                for (uint8_t strategy = 0; strategy < StrategyCount; ++strategy) {
                    SCOPED_TRACE(testing::Message() << tasks << " tasks " << cpus << " cpus " << buses
                                                    << " buses strategy " << int(strategy));
                    TTestSystem s(cpus, buses, tasks, strategy, files);
                    s.PreliminaryPass();
                    s.MainPass();
                    ASSERT_TRUE(s.AllDone());
                    // One slot a tick plus the filler at index 0: each device must be recorded up
                    // to the end of the run, idle or not.
                    for (int i = 1; i <= cpus; ++i)
                        ASSERT_EQ(s.CPUs[i]->TimeLine.size(), s.TotalTime() + 1u);
                    for (int b = 1; b <= buses; ++b)
                        ASSERT_EQ(s.Buses[b]->TimeLine.size(), s.TotalTime() + 1u);
                    // No schedule can beat the lower bound of any of its tasks.
                    for (int t = 1; t <= tasks; ++t)
                        EXPECT_GE(s.TotalTime(), s.Tasks[t]->MinTime);
                    ExpectNodesOnTheirProcessors(s);
                }
}

// The second system checks that a zero node still passes its data on: its arc of volume 1 is
// written and read, 2 ticks, before node 2 runs its 3.
TEST(SimulationCycle, ANodeOfTimeZeroAtTickZeroEndsAtOnce) {
    TTempFolder folder;
    TTestSystem single(1, 1, 1, 0, {folder.Write("zero.dat", {"1", "0", "0"})});
    single.PreliminaryPass();
    single.MainPass();
    EXPECT_EQ(single.TotalTime(), 0);
    // The load is a share of the total time, which is zero here; the result must be 0 and not a
    // division by zero.
    EXPECT_DOUBLE_EQ(single.CPUs[1]->Load, 0); // no ticks at all
    EXPECT_DOUBLE_EQ(single.CPULoad(), 0);

    TTestSystem chain(1, 1, 1, 0, {folder.Write("zero2.dat", {"2", "0 1", "0 0", "0 3"})});
    chain.PreliminaryPass();
    chain.MainPass();
    EXPECT_EQ(chain.TotalTime(), 0 + 2 + 3);
}

// The arc already stops the preliminary pass. A task without arcs needs no bus, and the load of no
// buses is 0.
TEST(SimulationCycle, ARunWithoutBusesEndsWithAnErrorWhenDataMustMove) {
    TTempFolder folder;
    TTestSystem arc(1, 0, 1, 0, {folder.Write("two.dat", {"2", "0 3", "0 0", "5 7"})});
    EXPECT_THROW(arc.PreliminaryPass(), RunError);

    TTestSystem single(1, 0, 1, 0, {folder.Write("one.dat", {"1", "0", "4"})});
    single.PreliminaryPass();
    single.MainPass();
    EXPECT_EQ(single.TotalTime(), 4);
    EXPECT_DOUBLE_EQ(single.BusLoad(), 0);
}

// One processor would need 80000 ticks for both tasks, past what the clock can count, while two
// processors run them side by side and end at 40000.
TEST(SimulationCycle, ARunPastTheClockEndsWithAnError) {
    TTempFolder folder;
    const auto big = folder.Write("big.dat", {"1", "0", "40000"});
    TTestSystem one(1, 1, 2, 0, {big, big});
    EXPECT_THROW(one.PreliminaryPass(), RunError);
    TTestSystem two(2, 1, 2, 0, {big, big});
    two.PreliminaryPass();
    two.MainPass();
    EXPECT_EQ(two.TotalTime(), 40000);

    // A main pass that stops keeps the time line it recorded up to then: the first node's 40000 ticks.
    TTestSystem stopped(1, 1, 2, 0, {big, big});
    EXPECT_THROW(stopped.MainPass(), RunError);
    const auto& line = stopped.CPUs[1]->TimeLine;
    // The filler at index 0 and the 40000 ticks of the first node.
    ASSERT_EQ(line.size(), 40001u);
    // All those ticks are alike and form one run, so nothing of the second node was recorded
    // before the stop.
    ASSERT_EQ(line.Runs().size(), 1u);
    EXPECT_EQ(line[1].Status, DeviceWorking);
    EXPECT_EQ(line[1].NodeNo, 1);
}

// The preliminary pass also assigns processors to nodes, so the main pass must replace them.
// Checking each node against the recorded time lines would show a processor left over from the
// first pass.
TEST(SimulationCycle, NodeProcessorsAreThoseOfTheMainPass) {
    std::vector<std::string> files = ExampleFiles();
    files.resize(4);
    for (uint8_t strategy = 0; strategy < StrategyCount; ++strategy) {
        TTestSystem s(3, 2, 4, strategy, files);
        s.PreliminaryPass();
        s.MainPass();
        ExpectNodesOnTheirProcessors(s);
    }
}
