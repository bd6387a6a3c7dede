// The decision log: off by default, the same results with it, and a log that rebuilds the run it describes.
#include "RunLog.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "LoggedRuns.h"
#include "RunTables.h"
#include "RunTrace.h"
#include "TestFiles.h"

#include "../RunLogReplay.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mvs;

namespace {

// Runs every test below once for each case of the table. Each test makes its own runs, so none
// depends on another.
class RunLogReplay : public ::testing::TestWithParam<TLogCase> {};

// Every strategy, one and many processors, few and many buses, several tasks with their priorities.
const TLogCase LogCases[] = {
    {"F1_one_cpu", 1, 1, 0, {"F1.dat"}, {}},
    {"F1_two_cpus_max_time", 2, 1, 1, {"F1.dat"}, {}},
    {"fanout_four_cpus_one_bus", 4, 1, 2, {"fanout.dat"}, {}},
    {"forkjoin_crit", 3, 2, 3, {"forkjoin.dat"}, {}},
    {"graph30_many", 8, 4, 1, {"graph30.dat"}, {}},
    {"three_tasks_priorities", 3, 2, 0, {"chain.dat", "diamond.dat", "tree.dat"}, {3, 1, 2}},
    {"eight_tasks_crit",
     6,
     3,
     3,
     {"F1.dat", "chain.dat", "diamond.dat", "fanout.dat", "forkjoin.dat", "pipeline.dat", "tree.dat",
      "unequal.dat"},
     {8, 7, 6, 5, 4, 3, 2, 1}},
    {"twenty_cpus_twenty_buses", 20, 20, 2, {"graph30.dat", "unequal.dat"}, {}},
};

} // namespace

TEST_P(RunLogReplay, RebuildsTheTimeLinesAndTheNodeTable) {
    const auto system = RunOf(GetParam(), true);
    ASSERT_NE(system->RunLog(), nullptr);
    // The replay works from the events, and its time lines are then compared with those the system
    // kept itself. An event lost or put at a wrong time shows up as a difference.
    const checks::TReplay replay = checks::ReplayRunLog(*system, *system->RunLog());
    EXPECT_EQ(replay.Problem, "");
    EXPECT_EQ(replay.LastTime, system->TotalTime());
    // Devices are numbered from 1, the replayed lines from 0, hence i - 1 here and b - 1 for the
    // buses.
    for (int i = 1; i <= system->CPUCount(); ++i)
        EXPECT_EQ(replay.CPULines[i - 1], system->CPU(i).TimeLine) << "processor " << i;
    for (int b = 1; b <= system->BusCount(); ++b)
        EXPECT_EQ(replay.BusLines[b - 1], system->Bus(b).TimeLine) << "bus " << b;
    const TRunTables tables = MakeRunTables(*system, PrioritiesOf(GetParam()));
    for (const TNodeRow& row : tables.Nodes) {
        // Nodes are found by priority slot and node number, so the cases with reordered priorities
        // check this numbering too.
        const checks::TReplayedNode& node = replay.Nodes[row.Slot][row.Node];
        EXPECT_EQ(node.CPU, row.CPU) << row.Task << " node " << row.Node;
        EXPECT_EQ(node.Start, row.Start) << row.Task << " node " << row.Node;
        EXPECT_EQ(node.End, row.End) << row.Task << " node " << row.Node;
    }
}

// The state at a tick, read from the log, is what every device's time line shows for the next tick.
TEST_P(RunLogReplay, TheStateAtEachTickIsTheNextTickOfTheTimeLines) {
    const auto system = RunOf(GetParam(), true);
    const TRunTrace trace(*system, *system->RunLog());
    // Element tick + 1 of a time line describes the time from tick to tick + 1. The state at 0 is
    // thus compared with element 1, and the last tick looked at is TotalTime() - 1.
    for (int tick = 0; tick < system->TotalTime(); ++tick) {
        const TTickState state = trace.StateAt(tick);
        for (int i = 1; i <= system->CPUCount(); ++i)
            ASSERT_EQ(state.CPUs[i - 1], system->CPU(i).TimeLine[tick + 1])
                << "processor " << i << " at " << tick;
        for (int b = 1; b <= system->BusCount(); ++b) {
            // An index into the trace's transfers, negative when the bus carries nothing. It must
            // be tested before it is used as an index.
            const int k = state.Buses[b - 1];
            const TTimeSlot slot =
                k < 0 ? TTimeSlot{0, 0, DeviceFree}
                      : TTimeSlot{trace.Transfers()[k].TaskNo, trace.Transfers()[k].NodeNo, DeviceWorking};
            ASSERT_EQ(slot, system->Bus(b).TimeLine[tick + 1]) << "bus " << b << " at " << tick;
        }
        // A node waiting for data already has its processor, and that processor must show as
        // waiting, neither free nor working.
        for (const TNodeRef node : state.WaitingForData)
            ASSERT_EQ(system->CPU(trace.Node(node.TaskNo, node.NodeNo).CPU).TimeLine[tick + 1].Status,
                      DeviceWaiting);
    }
    // After the last tick every device is free and nothing waits.
    const TTickState last = trace.StateAt(system->TotalTime());
    EXPECT_TRUE(last.Ready.empty());
    EXPECT_TRUE(last.WaitingForData.empty());
    EXPECT_TRUE(std::all_of(last.Buses.begin(), last.Buses.end(), [](int k) { return k < 0; }));
}

TEST_P(RunLogReplay, KeepingTheLogChangesNoResult) {
    // Two separate systems with the same settings, differing only in whether the log is kept.
    const auto plain = RunOf(GetParam(), false);
    const auto logged = RunOf(GetParam(), true);
    // A run without the log has a null pointer here and not an empty log, so users of RunLog()
    // have to check it.
    EXPECT_EQ(plain->RunLog(), nullptr);
    EXPECT_EQ(plain->TotalTime(), logged->TotalTime());
    EXPECT_EQ(plain->CPULoad(), logged->CPULoad());
    EXPECT_EQ(plain->BusLoad(), logged->BusLoad());
    for (int i = 1; i <= plain->CPUCount(); ++i)
        EXPECT_EQ(plain->CPU(i).TimeLine, logged->CPU(i).TimeLine);
    for (int b = 1; b <= plain->BusCount(); ++b)
        EXPECT_EQ(plain->Bus(b).TimeLine, logged->Bus(b).TimeLine);
}

// The strategy's own winner, by the value the log gives, for every take of the run.
TEST_P(RunLogReplay, EveryTakeIsTheStrategysChoiceAmongItsCandidates) {
    const auto system = RunOf(GetParam(), true);
    const TRunLog& log = *system->RunLog();
    // The preliminary pass makes its choices by the same rule, so its takes are checked in the
    // same way.
    for (const auto* events : {&log.Events(), &log.PreliminaryEvents()})
        for (const TRunEvent& e : *events) {
            if (e.Kind != TRunEventKind::Take)
                continue;
            const auto seen = log.Candidates(e);
            // Fatal because the code below reads the first candidate and subtracts 1 from the
            // size.
            ASSERT_FALSE(seen.empty());
            size_t winner = 0;
            // On this strategy the value is a mark, 1 for a critical node. The last marked
            // candidate wins, and with none marked the last of all.
            if (system->Strategy() == StrategyCriticalPath) {
                const auto critical = std::find_if(seen.rbegin(), seen.rend(),
                                                   [](const TTakeCandidate& c) { return c.Value == 1; });
                // Turns the reverse iterator into an index. With the values 1, 1, 0 the search
                // from the end stops at the second candidate, rend minus it is 2, and the winner
                // is index 1.
                winner = critical == seen.rend() ? seen.size() - 1 : seen.rend() - critical - 1;
            } else {
                for (size_t k = 1; k < seen.size(); ++k) {
                    // The comparisons include equality, so a later candidate of the same value
                    // replaces an earlier one. With < or > the first of equals would win, and the
                    // check would disagree with the runs.
                    const bool better = system->Strategy() == StrategyMinTime
                                            ? seen[k].Value <= seen[winner].Value
                                            : seen[k].Value >= seen[winner].Value;
                    if (better)
                        winner = k;
                }
            }
            EXPECT_EQ(seen[winner].TaskNo, e.TaskNo) << "tick " << e.Time;
            EXPECT_EQ(seen[winner].NodeNo, e.NodeNo) << "tick " << e.Time;
            EXPECT_EQ(e.Rule, TakeRuleOf(seen, winner, system->Strategy()));
        }
}

// The case names become parts of the test names, so they may hold letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P(Examples, RunLogReplay, ::testing::ValuesIn(LogCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(RunLog, EqualTimesGoToTheLastCandidateAndTheLogSaysSo) {
    TTempFolder folder;
    // Node 1 feeds nodes 2, 3 and 4 of times 4, 2 and 2; strategy 0 takes node 4.
    const auto file = folder.Write(
        "tie.dat", {"5", "0 1 1 1 0", "0 0 0 0 1", "0 0 0 0 1", "0 0 0 0 1", "0 0 0 0 0", "3 4 2 2 1"});
    TDecisionSystem system(1, 1, StrategyMinTime, ReadTaskSet({file}));
    system.SetKeepRunLog(true);
    system.Run();
    const TRunLog& log = *system.RunLog();
    // Node 1 is the only entry and is taken alone, so the first take of another node is the one
    // with three candidates.
    const auto take = std::find_if(log.Events().begin(), log.Events().end(), [](const TRunEvent& e) {
        return e.Kind == TRunEventKind::Take && e.NodeNo != 1;
    });
    ASSERT_NE(take, log.Events().end());
    EXPECT_EQ(take->NodeNo, 4);
    EXPECT_EQ(take->Rule, TTakeRule::TieLastInOrder);
    // Task, node and value, which is the node's time on this strategy. Nodes 3 and 4 tie at 2, and
    // node 4 comes later in the order.
    const std::vector<TTakeCandidate> expected{{1, 2, 4}, {1, 3, 2}, {1, 4, 2}};
    const auto seen = log.Candidates(*take);
    EXPECT_EQ(std::vector<TTakeCandidate>(seen.begin(), seen.end()), expected);
    // SetKeepRunLog was given one argument, which leaves the preliminary pass out of the log.
    EXPECT_TRUE(log.PreliminaryEvents().empty());
}

// The two-node run step by step: write on bus 1 from 5 to 8, read from 8 to 11, node 2 from 11 to 18.
TEST(RunLog, TwoNodesOnOneProcessorInOrder) {
    TTempFolder folder;
    // An arc of volume 3 and node times 5 and 7. Each transfer takes 3 ticks, so the run is 5 + 3
    // + 3 + 7 = 18 ticks long, even though both nodes share one processor.
    TDecisionSystem system(1, 1, StrategyMaxTime,
                           ReadTaskSet({folder.Write("two.dat", {"2", "0 3", "0 0", "5 7"})}));
    system.SetKeepRunLog(true);
    system.Run();
    using K = TRunEventKind;
    std::vector<std::tuple<int, K, int, int>> events; // time, kind, bus, node
    for (const TRunEvent& e : system.RunLog()->Events())
        events.emplace_back(e.Time, e.Kind, e.Bus, e.NodeNo);
    // The order within a tick matters as well. A Tick event opens each one, and bus 0 means that
    // no bus is involved, as when a transfer is requested but not yet started. Node 2 is taken at
    // 8, as soon as the write ends, yet starts only at 11, when its data has been read.
    const std::vector<std::tuple<int, K, int, int>> expected{
        {0, K::Tick, 0, 0},
        {0, K::Ready, 0, 1},
        {0, K::Take, 0, 1},
        {0, K::Start, 0, 1},
        {5, K::Tick, 0, 0},
        {5, K::End, 0, 1},
        {5, K::TransferRequested, 0, 1},
        {5, K::TransferStarted, 1, 1},
        {5, K::Complete, 0, 1},
        {8, K::Tick, 0, 0},
        {8, K::TransferEnded, 1, 1},
        {8, K::Ready, 0, 2},
        {8, K::Take, 0, 2},
        {8, K::TransferRequested, 0, 2},
        {8, K::TransferStarted, 1, 2},
        {11, K::Tick, 0, 0},
        {11, K::TransferEnded, 1, 2},
        {11, K::Start, 0, 2},
        {18, K::Tick, 0, 0},
        {18, K::End, 0, 2},
        {18, K::Complete, 0, 2},
    };
    EXPECT_EQ(events, expected);
    const TRunLog& log = *system.RunLog();
    // The Tick event itself is counted: it, the ended write, Ready, Take and the two events of the
    // read make 6.
    EXPECT_EQ(log.EventsAt(8).size(), 6u);
    EXPECT_EQ(log.EventsAt(7).size(), 0u);
    // Both searches leave out the tick they are given, and it need not have events itself: from 6
    // the next is 8. With nothing on that side they return -1.
    EXPECT_EQ(log.PreviousEventTick(8), 5);
    EXPECT_EQ(log.NextEventTick(8), 11);
    EXPECT_EQ(log.PreviousEventTick(0), -1);
    EXPECT_EQ(log.NextEventTick(18), -1);
    EXPECT_EQ(log.NextEventTick(6), 8);
}

// A node of time 0 starts and ends at one tick; a single node needs no bus at all.
TEST(RunLog, ZeroTimeNodeAndNoBuses) {
    TTempFolder folder;
    // Zero buses are accepted as long as nothing has to be transferred.
    TDecisionSystem system(1, 0, StrategyMinTime,
                           ReadTaskSet({folder.Write("instant.dat", {"1", "0", "0"})}));
    system.SetKeepRunLog(true);
    system.Run();
    std::vector<TRunEventKind> kinds;
    for (const TRunEvent& e : system.RunLog()->Events()) {
        kinds.push_back(e.Kind);
        EXPECT_EQ(e.Time, 0);
    }
    using K = TRunEventKind;
    // All six steps follow one Tick event: the end of a node of time 0 is handled within the tick
    // of its start and not put off to another.
    EXPECT_EQ(kinds, (std::vector<K>{K::Tick, K::Ready, K::Take, K::Start, K::End, K::Complete}));
}

// Two tasks whose entry nodes end together on two processors and one bus: the second processor's output
// waits, logged once however often it is looked at, until it can start.
TEST(RunLog, AnOutputWaitsWhileEveryBusIsBusyLoggedOnce) {
    TTempFolder folder;
    // Node 1 takes 2 ticks and feeds nodes 2 and 3. The file is given twice, so both processors
    // finish a node 1 at tick 2 and want the single bus together.
    const auto file = folder.Write("fork.dat", {"4", "0 2 3 0", "0 0 0 1", "0 0 0 1", "0 0 0 0", "2 6 6 1"});
    TDecisionSystem system(2, 1, StrategyMaxTime, ReadTaskSet({file, file}));
    system.SetKeepRunLog(true);
    system.Run();
    const auto& events = system.RunLog()->Events();
    // Picks out one wait: processor 2 sending the output of its node 1 to node 2.
    auto firstWaitOf2 = [](const TRunEvent& e) {
        return e.Kind == TRunEventKind::TransferWaiting && e.CPU == 2 && e.NodeNo == 1 && e.PeerNodeNo == 2;
    };
    // The wait lasts for several ticks, so a log that wrote it down at every look would give more
    // than 1 here.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), firstWaitOf2), 1);
    const auto wait = std::find_if(events.begin(), events.end(), firstWaitOf2);
    ASSERT_NE(wait, events.end());
    EXPECT_EQ(wait->Wait, TTransferWait::AllBusesBusy);
    // Write tells that the data is on its way out of the processor and not being read by the node
    // that needs it.
    EXPECT_TRUE(wait->Write);
    EXPECT_EQ(wait->Time, 2);
    EXPECT_EQ(checks::ReplayRunLog(system, *system.RunLog()).Problem, "");
}

// A run that cannot go on keeps the events up to its failure.
TEST(RunLog, AFailedRunKeepsWhatHappenedBeforeIt) {
    TTempFolder folder;
    // The arc of volume 3 needs a bus and there are none. The system can be built like this, and
    // the failure comes only in Run.
    TDecisionSystem system(1, 0, StrategyMinTime,
                           ReadTaskSet({folder.Write("two.dat", {"2", "0 3", "0 0", "5 7"})}));
    system.SetKeepRunLog(true, true);
    EXPECT_THROW(system.Run(), RunError);
    // The failure comes already in the preliminary pass, so the events are in its log, kept
    // because of the second argument above.
    const auto& events = system.RunLog()->PreliminaryEvents();
    ASSERT_FALSE(events.empty());
    // The request for a bus is the last thing logged, as no transfer can follow it.
    EXPECT_EQ(events.back().Kind, TRunEventKind::TransferRequested);
}
