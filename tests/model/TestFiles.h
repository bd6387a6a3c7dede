// Writing small task files for the tests.
#pragma once

#include "DecisionSystem.h"
#include "TaskSet.h"
#include "TempFolder.h"

#include <string>
#include <vector>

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

    using TDecisionSystem::AllDone;
    using TDecisionSystem::CurrentTime;
    using TDecisionSystem::DevicesSetByHand;
    using TDecisionSystem::EdgeBus;
    using TDecisionSystem::FindFreeBus;
    using TDecisionSystem::FinishNode;
    using TDecisionSystem::InputState;
    using TDecisionSystem::LastTransferEnd;
    using TDecisionSystem::MayTake;
    using TDecisionSystem::NeededTransfers;
    using TDecisionSystem::NextBus;
    using TDecisionSystem::Node;
    using TDecisionSystem::NodesSetByHand;
    using TDecisionSystem::Pass;
    using TDecisionSystem::ReleaseBus;
    using TDecisionSystem::RequestInputs;
    using TDecisionSystem::StartedInputs;
    using TDecisionSystem::StartedTransfers;
    using TDecisionSystem::StartNode;
    using TDecisionSystem::StartTransfer;
    using TDecisionSystem::Step;
    using TDecisionSystem::TakeNode;
    using TDecisionSystem::UpdateReady;
    decltype(FCPUs)& CPUs = FCPUs;
    decltype(FBuses)& Buses = FBuses;
    decltype(FTasks)& Tasks = FTasks;
};
