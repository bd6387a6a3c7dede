// Building and owning a modelled system.
#include "DecisionSystem.h"

#include "DecisionSystemState.h"

#include "CriticalPath.h"
#include "Errors.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace mvs {

// Checks a configuration, builds the state of a run from it and wraps that state in an owner whose
// methods forward to it. What depends on the tasks is set up once, in the state's constructor;
// what depends on the device counts or the strategy is set in Configure, which the constructor and
// Reconfigure share. The graphs are reached by slot through pointers into the task store, so that
// store must stay in place while the system lives. PreliminaryPass has to come before MainPass,
// and Run calls the two in that order.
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
    // Zero buses are accepted; the count is unsigned where it enters, so only the upper bound
    // needs a check.
    if (buses > MaxBuses)
        throw ConfigurationError(TMessage(TMessageId::BusCountOutside, {MaxBuses}));
}

void CheckStrategy(int strategy) {
    if (strategy >= StrategyCount)
        throw ConfigurationError(TMessage(TMessageId::UnknownStrategy, {strategy}));
}

// The task count is checked before the loop, which uses it as the bound for indexing both arrays.
// The first count entries must be a permutation of 1..count, so that every slot gets exactly one
// graph; later entries are ignored. With three tasks, 2, 3, 1 passes, while 2, 2, 1 throws at the
// second entry because slot 2 is already used.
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

TSystemState::TSystemState(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, TTaskSet Tasks,
                           const TTaskPriorities& Priorities) {
    CheckConfiguration(CPUCount, BusCount, Strategy, Tasks, Priorities);
    // Read before the task list is moved out of Tasks.
    FTaskCount = static_cast<uint8_t>(Tasks.Count());
    // The run keeps the tasks it was given (a set passed by value is not copied again) and analyses each
    // there, unless it comes analysed (a sweep's runs share one analysis).
    TaskStore = std::move(Tasks.Tasks);
    for (int c = 1; c <= FTaskCount; ++c) {
        TTask& task = TaskStore[static_cast<size_t>(c - 1)];
        if (!task.Graph.Analysed)
            AnalyseTask(task);
        // With Priorities[1] equal to 3, the first task of the list lands in slot 3. The pointer
        // leads into TaskStore, so resizing the store later would leave it dangling.
        FTasks[Priorities[c]] = &task.Graph;
        FTaskNames[Priorities[c]] = task.Name;
    }
    size_t nodes = 0;
    for (int t = 1; t <= FTaskCount; ++t) {
        // Counting successors counts each arc once, at the node it leaves.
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

// Both checks come before any change, so a refused configuration leaves the state as it was. The
// tasks and priorities are the ones already checked at construction.
void TSystemState::Reconfigure(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy) {
    CheckDevices(CPUCount, BusCount);
    CheckStrategy(Strategy);
    Configure(CPUCount, BusCount, Strategy);
}

// The device stores only grow: going from four processors to two keeps four in CPUStore and points
// FCPUs at the first two. The counts must have been checked already, as growth beyond the reserved
// room would move the devices.
void TSystemState::Configure(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy) {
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
    // Cleared first, so that entries above a smaller new count do not keep pointers from the
    // previous configuration.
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
        // Bit i stands for processor i and bit 0 stays clear: three processors give binary 1110.
        AllCPUs |= 1u << i;
    }
    for (int b = 1; b <= FBusCount; ++b) {
        FBuses[b] = &BusStore[static_cast<size_t>(b - 1)];
        AllBuses |= 1u << b;
    }
    // The buses' finish times follow the processors'.
    BusFinishBase = FCPUCount;
    // Groups of eight that cover the indexes 0 to processors plus buses. Seven devices fit in one
    // group; eight need a second, since index 8 opens it.
    ClockVectors = (FCPUCount + FBusCount) / 8 + 1;
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->NodeCount; ++n) {
            TNode& v = Node(t, n);
            v.CPU = 0;
            v.StartTime = v.EndTime = 0;
            // An arc counts at both of its ends: a node with two predecessors and three successors
            // starts at 5.
            NeededTransfers[t][n] = v.PredCount + v.SuccCount;
            StartedTransfers[t][n] = 0;
            StartedInputs[t][n] = 0;
            EdgeBus[t][n].fill(0);
        }
    EligibleChanges = 0;
    NoneEligibleAt = UINT32_MAX;
    Log = nullptr;
    // A log that was being kept is set up again with the same choice about the preliminary pass,
    // so the setting survives a reconfiguration.
    if (FRunLog)
        SetKeepRunLog(true, FRunLog->KeepPreliminary);
    // The same tasks under the same strategy keep their order.
    if (RankedFor != Strategy)
        RankNodes();
    // Comes last, when the devices, counters and node order are in place.
    StartPass();
}

void TSystemState::Run() {
    PreliminaryPass();
    MainPass();
}

TDecisionSystem::TDecisionSystem(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, TTaskSet Tasks,
                                 const TTaskPriorities& Priorities)
    : TDecisionSystem(
          std::make_unique<TSystemState>(CPUCount, BusCount, Strategy, std::move(Tasks), Priorities)) {}

// The references are declared before FState, so they are bound while State still holds the object.
// The move hands over only the pointer, so they stay valid; declaring FState first would make them
// bind through a null State.
TDecisionSystem::TDecisionSystem(std::unique_ptr<TSystemState> State)
    : FCPUs(State->FCPUs), FBuses(State->FBuses), FTaskCount(State->FTaskCount),
      FTotalTime(State->FTotalTime), FState(std::move(State)) {}

// Defined here because unique_ptr needs the complete TSystemState to delete it, and the header
// only declares that class.
TDecisionSystem::~TDecisionSystem() = default;

void TDecisionSystem::Reconfigure(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy) {
    // The state object is changed in place, not replaced, which keeps the reference members valid.
    FState->Reconfigure(CPUCount, BusCount, Strategy);
}
void TDecisionSystem::PreliminaryPass() {
    FState->PreliminaryPass();
}
void TDecisionSystem::MainPass() {
    FState->MainPass();
}
void TDecisionSystem::Run() {
    FState->Run();
}
void TDecisionSystem::SetKeepTimeLines(bool Keep) {
    FState->SetKeepTimeLines(Keep);
}
void TDecisionSystem::SetKeepRunLog(bool Keep, bool WithPreliminary) {
    FState->SetKeepRunLog(Keep, WithPreliminary);
}
const TRunLog* TDecisionSystem::RunLog() const {
    return FState->RunLog();
}

uint8_t TDecisionSystem::CPUCount() const {
    return FState->FCPUCount;
}
uint8_t TDecisionSystem::BusCount() const {
    return FState->FBusCount;
}
uint8_t TDecisionSystem::Strategy() const {
    return FState->FStrategy;
}
uint8_t TDecisionSystem::TaskCount() const {
    return FState->FTaskCount;
}
// The index must be within 1..CPUCount, as the other entries of the table are null.
const TCPU& TDecisionSystem::CPU(int i) const {
    return *FState->FCPUs[i];
}
const TBus& TDecisionSystem::Bus(int b) const {
    return *FState->FBuses[b];
}
const TTaskGraph& TDecisionSystem::Task(int t) const {
    return *FState->FTasks[t];
}
const std::string& TDecisionSystem::TaskName(int t) const {
    return FState->FTaskNames[t];
}
const TNode& TDecisionSystem::Node(int t, int n) const {
    return FState->Node(t, n);
}
uint16_t TDecisionSystem::TotalTime() const {
    return FState->FTotalTime;
}
double TDecisionSystem::CPULoad() const {
    return FState->FCPULoad;
}
double TDecisionSystem::BusLoad() const {
    return FState->FBusLoad;
}

} // namespace mvs
