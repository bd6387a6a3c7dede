// Writing small task files for the tests.
#pragma once

#include "DecisionSystem.h"
#include "DecisionSystemState.h"
#include "TaskGraph.h"
#include "TaskSet.h"
#include "TempFolder.h"

#include <string>
#include <vector>

// The matrix row of a node as a task file would hold it, rebuilt from its successor list.
inline std::vector<int> MatrixRow(const mvs::TTaskGraph& g, int node) {
    std::vector<int> row(g.NodeCount, 0);
    const mvs::TNode& v = g.Nodes[node];
    for (int k = 1; k <= v.SuccCount; ++k)
        row[v.Succs[k] - 1] = v.SuccVolumes[k];
    return row;
}

// The node times in node order.
inline std::vector<int> NodeTimes(const mvs::TTaskGraph& g) {
    std::vector<int> times;
    for (int k = 1; k <= g.NodeCount; ++k)
        times.push_back(g.Nodes[k].Time);
    return times;
}

// A system built from task files the way the windows build one, with its tables and steps open to the
// tests: a test sets up a state, takes one step and looks at what changed.
class TTestSystem : public mvs::TDecisionSystem {
  public:
    TTestSystem(int CPUCount, int BusCount, int TaskCount, int Strategy,
                const std::vector<std::string>& Files,
                const mvs::TTaskPriorities& Priorities = mvs::DefaultTaskPriorities())
        : TDecisionSystem(static_cast<uint8_t>(CPUCount), static_cast<uint8_t>(BusCount),
                          static_cast<uint8_t>(Strategy),
                          mvs::FirstTasks(mvs::ReadTaskSet(Files, false), TaskCount), Priorities) {}

    // The state's tables and steps under their own names.
    using TState = mvs::TSystemState;
    decltype(TState::CurrentTime)& CurrentTime = State().CurrentTime;
    decltype(TState::EdgeBus)& EdgeBus = State().EdgeBus;
    decltype(TState::InputState)& InputState = State().InputState;
    decltype(TState::LastTransferEnd)& LastTransferEnd = State().LastTransferEnd;
    decltype(TState::MayTake)& MayTake = State().MayTake;
    decltype(TState::NeededTransfers)& NeededTransfers = State().NeededTransfers;
    decltype(TState::NextBus)& NextBus = State().NextBus;
    decltype(TState::Pass)& Pass = State().Pass;
    decltype(TState::StartedInputs)& StartedInputs = State().StartedInputs;
    decltype(TState::StartedTransfers)& StartedTransfers = State().StartedTransfers;
    bool AllDone() const { return State().AllDone(); }
    void DevicesSetByHand() { State().DevicesSetByHand(); }
    int FindFreeBus() const { return State().FindFreeBus(); }
    void FinishNode(int i) { State().FinishNode(i); }
    using TDecisionSystem::Node;
    mvs::TNode& Node(int t, int n) { return State().Node(t, n); }
    void NodesSetByHand() { State().NodesSetByHand(); }
    void ReleaseBus(int b) { State().ReleaseBus(b); }
    void RequestInputs(int i) { State().RequestInputs(i); }
    bool StartNode(int i) { return State().StartNode(i); }
    void StartTransfer(int i) { State().StartTransfer(i); }
    void Step() { State().Step(); }
    bool TakeNode(int i) { return State().TakeNode(i); }
    void UpdateReady() { State().UpdateReady(); }
    decltype(FCPUs)& CPUs = FCPUs;
    decltype(FBuses)& Buses = FBuses;
    decltype(TState::FTasks)& Tasks = State().FTasks;
};
