// Bus transfers: round robin for outputs, reading from the writer's bus, the port, and preliminary requests.
#include "DecisionSystem.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace mvs;

namespace {

class BusTransfers : public ::testing::Test {
  protected:
    TTempFolder folder;
    // 1 -> 2 (volume 3), 1 -> 3 (volume 4), 2 -> 4, 3 -> 4.
    std::string diamond =
        folder.Write("diamond.dat", {"4", "0 3 4 0", "0 0 0 1", "0 0 0 1", "0 0 0 0", "5 2 2 1"});

    static void Occupy(TTestSystem& s, int b) {
        s.Buses[b]->Status = DeviceWorking;
        s.Buses[b]->FinishTime = 99;
        s.DevicesSetByHand();
    }
};

std::vector<int> BusyTicks(const TDevice& device) {
    std::vector<int> ticks;
    for (size_t k = 1; k < device.TimeLine.size(); ++k)
        if (device.TimeLine[k].Status == DeviceWorking)
            ticks.push_back(static_cast<int>(k));
    return ticks;
}

} // namespace

TEST_F(BusTransfers, OutputsGoRoundRobinOverTheBuses) {
    TTestSystem s(1, 2, 1, 1, {diamond});
    s.PreliminaryPass();
    s.MainPass();
    // Node 1 ends at 5: its output to node 2 takes bus 1 for 3 ticks, then the port is free
    // and the output to node 3 takes bus 2 for 4 ticks.
    const std::vector<int> bus1 = BusyTicks(*s.Buses[1]);
    const std::vector<int> bus2 = BusyTicks(*s.Buses[2]);
    ASSERT_GE(bus1.size(), 3u);
    EXPECT_EQ(std::vector<int>(bus1.begin(), bus1.begin() + 3), (std::vector<int>{6, 7, 8}));
    ASSERT_GE(bus2.size(), 4u);
    EXPECT_EQ(std::vector<int>(bus2.begin(), bus2.begin() + 4), (std::vector<int>{9, 10, 11, 12}));
    EXPECT_EQ(s.EdgeBus[1][2][1], 1);
    EXPECT_EQ(s.EdgeBus[1][3][1], 2);
    // Every input is read from the bus its output was written to, just before the node starts.
    auto readsOn = [&](int node, int bus, int volume) {
        const int start = s.Node(1, node).StartTime;
        for (int k = start - volume + 1; k <= start; ++k)
            EXPECT_EQ(s.Buses[bus]->TimeLine[k], (TTimeSlot{1, uint8_t(node), DeviceWorking}))
                << "tick " << k;
    };
    readsOn(2, 1, 3);
    readsOn(3, 2, 4);
    EXPECT_EQ(s.TotalTime(), s.Tasks[1]->MaxTime);
}

TEST_F(BusTransfers, AnOutputTakesTheLowestFreeBusWhenItsTurnIsBusy) {
    TTestSystem s(1, 3, 1, 1, {diamond});
    s.Pass = 1;
    s.CPUs[1]->Transfers.push_back({1, 1, 1, 2, 1, 3, 0});
    s.NextBus[1] = 2;
    Occupy(s, 2);
    s.StartTransfer(1);
    EXPECT_EQ(s.EdgeBus[1][2][1], 1);
    EXPECT_EQ(s.NextBus[1], 2);
    EXPECT_EQ(s.CPUs[1]->PortBusy, 1);
    EXPECT_EQ(s.Buses[1]->FinishTime, 3);
}

TEST_F(BusTransfers, ABusyPortStartsNothing) {
    TTestSystem s(1, 2, 1, 1, {diamond});
    s.Pass = 1;
    s.CPUs[1]->Transfers.push_back({1, 1, 1, 2, 1, 3, 0});
    s.CPUs[1]->PortBusy = 1;
    s.StartTransfer(1);
    EXPECT_EQ(s.Buses[1]->Status, DeviceFree);
    EXPECT_EQ(s.Buses[2]->Status, DeviceFree);
    EXPECT_EQ(s.CPUs[1]->Transfers[1].Started, 0);
}

TEST_F(BusTransfers, AnInputWhoseBusIsBusyWaitsAndALaterOneStarts) {
    TTestSystem s(1, 2, 1, 1, {diamond});
    s.Pass = 1;
    // Node 4 reads from node 2 on bus 1 (busy) and from node 3 on bus 2 (free).
    s.CPUs[1]->Transfers.push_back({1, 4, 1, 2, 1, 1, 0});
    s.CPUs[1]->Transfers.push_back({1, 4, 1, 3, 1, 1, 0});
    s.EdgeBus[1][4][2] = 1;
    s.EdgeBus[1][4][3] = 2;
    Occupy(s, 1);
    s.StartTransfer(1);
    EXPECT_EQ(s.CPUs[1]->Transfers[1].Started, 0);
    EXPECT_EQ(s.CPUs[1]->Transfers[2].Started, 1);
    EXPECT_EQ(s.Buses[2]->Status, DeviceWorking);
    EXPECT_EQ(s.StartedInputs[1][4], 1);
    EXPECT_EQ(s.InputState[1], 0); // one input still to read
}

TEST_F(BusTransfers, ANodeIsCompleteWhenItsLastTransferStarts) {
    // Node 3 of this task has two predecessors and three successors.
    const std::string file =
        folder.Write("five.dat", {"6", "0 1 1 0 0 0", "0 0 1 0 0 0", "0 0 0 1 1 1", "0 0 0 0 0 1",
                                  "0 0 0 0 0 1", "0 0 0 0 0 0", "1 1 1 1 1 1"});
    TTestSystem s(1, 1, 1, 1, {file});
    s.Pass = 1;
    s.StartedTransfers[1][3] = 4;
    s.MayTake[1] = 0;
    s.CPUs[1]->Transfers.push_back({1, 3, 1, 6, 1, 1, 0});
    s.StartTransfer(1);
    EXPECT_EQ(s.Node(1, 3).State, NodeComplete);
    EXPECT_EQ(s.MayTake[1], 1);
}

TEST_F(BusTransfers, OnePreliminaryRequestTakesABusPerProducingProcessor) {
    TTestSystem s(3, 3, 1, 1, {diamond});
    s.CPUs[1]->Outputs.push_back({1, 2, 1, 4});
    s.CPUs[2]->Outputs.push_back({1, 3, 1, 4});
    s.CPUs[3]->Inputs.push_back({1, 2, 1, 4, 6, 0});
    s.CPUs[3]->Inputs.push_back({1, 3, 1, 4, 2, 0});
    s.DevicesSetByHand();
    s.CurrentTime = 10;
    s.RequestInputs(3);
    EXPECT_EQ(s.Buses[1]->Source, 1);
    EXPECT_EQ(s.Buses[2]->Source, 2);
    EXPECT_EQ(s.Buses[1]->FinishTime, 16);
    EXPECT_EQ(s.Buses[2]->FinishTime, 16);
    EXPECT_EQ(s.Buses[3]->Status, DeviceFree);
    EXPECT_EQ(s.CPUs[3]->Inputs[1].Done, 1);
    EXPECT_EQ(s.CPUs[3]->Inputs[2].Done, 0);
    EXPECT_EQ(s.LastTransferEnd[3], 16);
    EXPECT_EQ(s.InputState[3], 1);

    // With every bus busy nothing is set up and the record waits for the next turn.
    s.RequestInputs(3);
    EXPECT_EQ(s.CPUs[3]->Inputs[2].Done, 1); // bus 3 was still free
    s.ReleaseBus(3);
    Occupy(s, 3);
    s.CPUs[3]->Inputs.push_back({1, 3, 1, 4, 2, 0});
    s.RequestInputs(3);
    EXPECT_EQ(s.CPUs[3]->Inputs[3].Done, 0);
}

TEST_F(BusTransfers, APreliminaryRequestGivesTheFreeBusesInOrderToTheFirstProducers) {
    TTestSystem s(4, 3, 1, 1, {diamond});
    for (int j = 1; j <= 3; ++j)
        s.CPUs[j]->Outputs.push_back({1, static_cast<uint8_t>(j), 1, 4});
    s.CPUs[4]->Inputs.push_back({1, 2, 1, 4, 5, 0});
    Occupy(s, 2);
    s.CurrentTime = 7;
    s.RequestInputs(4);
    // Bus 1 to the first producer, bus 3 to the second, none left for the third.
    EXPECT_EQ(s.Buses[1]->Source, 1);
    EXPECT_EQ(s.Buses[3]->Source, 2);
    EXPECT_EQ(s.Buses[3]->Dest, 4);
    EXPECT_EQ(s.Buses[3]->NodeNo, 2);
    EXPECT_EQ(s.Buses[1]->FinishTime, 12);
    EXPECT_EQ(s.Buses[3]->FinishTime, 12);
    EXPECT_EQ(s.Buses[2]->FinishTime, 99);
    EXPECT_EQ(s.FindFreeBus(), 0);
    EXPECT_EQ(s.CPUs[4]->Inputs[1].Done, 1);
    EXPECT_EQ(s.LastTransferEnd[4], 12);
}
