// Building and owning a modelled system.
#include "DecisionSystem.h"

#include "CriticalPath.h"
#include "Errors.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace mvs {

TTaskPriorities DefaultTaskPriorities() {
    TTaskPriorities priorities{};
    for (int p = 1; p <= MaxTasks; ++p)
        priorities[p] = p;
    return priorities;
}

namespace {

// The tables are sized by these limits; a caller outside them would write past them.
void CheckDevices(int cpus, int buses) {
    if (cpus < 1 || cpus > MaxCPUs)
        throw ConfigurationError(TMessage(TMessageId::CPUCountOutside, {MaxCPUs}));
    if (buses > MaxBuses)
        throw ConfigurationError(TMessage(TMessageId::BusCountOutside, {MaxBuses}));
}

void CheckStrategy(int strategy) {
    if (strategy >= StrategyCount)
        throw ConfigurationError(TMessage(TMessageId::UnknownStrategy, {strategy}));
}

void CheckConfiguration(int cpus, int buses, int strategy, const TTaskSet& tasks,
                        const TTaskPriorities& priorities) {
    CheckDevices(cpus, buses);
    const int count = tasks.Count();
    if (count < 1 || count > MaxTasks)
        throw ConfigurationError(TMessage(TMessageId::TaskCountOutside, {MaxTasks}));
    CheckStrategy(strategy);
    std::array<bool, MaxTasks + 1> used{};
    for (int p = 1; p <= count; ++p) {
        int slot = priorities[p];
        if (slot < 1 || slot > count || used[slot])
            throw ConfigurationError(TMessage(TMessageId::PrioritiesNotDistinct, {count}));
        used[slot] = true;
    }
}

} // namespace

TDecisionSystem::TDecisionSystem(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, TTaskSet Tasks,
                                 const TTaskPriorities& Priorities) {
    CheckConfiguration(CPUCount, BusCount, Strategy, Tasks, Priorities);
    FTaskCount = static_cast<uint8_t>(Tasks.Count());
    // The run keeps the tasks it was given (a set passed by value is not copied again) and analyses each
    // there, unless it comes analysed (a sweep's runs share one analysis).
    TaskStore = std::move(Tasks.Tasks);
    for (int c = 1; c <= FTaskCount; ++c) {
        TTask& task = TaskStore[static_cast<size_t>(c - 1)];
        if (!task.Graph.Analysed)
            AnalyseTask(task);
        FTasks[Priorities[c]] = &task.Graph;
        FTaskNames[Priorities[c]] = task.Name;
    }
    size_t nodes = 0;
    for (int t = 1; t <= FTaskCount; ++t) {
        nodes += FTasks[t]->NodeCount;
        for (int n = 1; n <= FTasks[t]->NodeCount; ++n)
            ListRoom += FTasks[t]->Nodes[n].SuccCount;
    }
    CompletedSinceUpdate.reserve(nodes);
    MaskPredecessors();
    // The devices never move, so the tables may point at them.
    CPUStore.reserve(MaxCPUs);
    BusStore.reserve(MaxBuses);
    Configure(CPUCount, BusCount, Strategy);
}

void TDecisionSystem::Reconfigure(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy) {
    CheckDevices(CPUCount, BusCount);
    CheckStrategy(Strategy);
    Configure(CPUCount, BusCount, Strategy);
}

void TDecisionSystem::Configure(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy) {
    FCPUCount = CPUCount;
    FBusCount = BusCount;
    FStrategy = Strategy;
    Pass = 0;
    CurrentTime = 0;
    FTotalTime = 0;
    FCPULoad = FBusLoad = 0;
    while (CPUStore.size() < FCPUCount)
        CPUStore.emplace_back(CPUListRoom());
    while (BusStore.size() < FBusCount)
        BusStore.emplace_back();
    FCPUs.fill(nullptr);
    FBuses.fill(nullptr);
    NextBus.fill(0);
    MayTake.fill(0);
    InputState.fill(0);
    LastTransferEnd.fill(0);
    SleepBuses.fill(0);
    AllCPUs = AllBuses = 0;
    for (int i = 1; i <= FCPUCount; ++i) {
        FCPUs[i] = &CPUStore[static_cast<size_t>(i - 1)];
        NextBus[i] = 1;
        MayTake[i] = 1;
        AllCPUs |= 1u << i;
    }
    for (int b = 1; b <= FBusCount; ++b) {
        FBuses[b] = &BusStore[static_cast<size_t>(b - 1)];
        AllBuses |= 1u << b;
    }
    // The buses' finish times follow the processors'.
    BusFinishBase = FCPUCount;
    ClockVectors = (FCPUCount + FBusCount) / 8 + 1;
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->NodeCount; ++n) {
            TNode& v = Node(t, n);
            v.CPU = 0;
            v.StartTime = v.EndTime = 0;
            NeededTransfers[t][n] = v.PredCount + v.SuccCount;
            StartedTransfers[t][n] = 0;
            StartedInputs[t][n] = 0;
            EdgeBus[t][n].fill(0);
        }
    EligibleChanges = 0;
    NoneEligibleAt = UINT32_MAX;
    Log = nullptr;
    if (FRunLog)
        SetKeepRunLog(true, FRunLog->KeepPreliminary);
    // The same tasks under the same strategy keep their order.
    if (RankedFor != Strategy)
        RankNodes();
    StartPass();
}

void TDecisionSystem::Run() {
    PreliminaryPass();
    MainPass();
}

} // namespace mvs
