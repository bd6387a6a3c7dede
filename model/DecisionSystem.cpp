// Building and owning a modelled system.
#include "DecisionSystem.h"

#include "CritWay.h"
#include "Errors.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace mvs {

// Prepares a modelled system and runs its two passes. The constructor checks the configuration,
// copies the tasks into its own store, puts each into the slot its priority names, and builds the
// devices with their bit masks and the counters of the nodes. Run then makes the preliminary pass
// and the main pass, in that order. DefaultTaskPriorities gives task p slot p, so tasks keep their
// given order.
TTaskPriorities DefaultTaskPriorities() {
    TTaskPriorities priorities{};
    for (int p = 1; p <= MaxTasks; ++p)
        priorities[p] = p;
    return priorities;
}

namespace {

// The tables are sized by these limits; a caller outside them would write past them.
void CheckConfiguration(int cpus, int buses, int strategy, const TTaskSet& tasks,
                        const TTaskPriorities& priorities) {
    if (cpus < 1 || cpus > MaxCPUs)
        throw std::invalid_argument("Количество процессоров вне пределов 1.." + std::to_string(MaxCPUs));
    if (buses > MaxBuses)
        throw std::invalid_argument("Количество шин вне пределов 0.." + std::to_string(MaxBuses));
    const int count = tasks.Count();
    if (count < 1 || count > MaxTasks)
        throw std::invalid_argument("Количество задач вне пределов 1.." + std::to_string(MaxTasks));
    if (strategy >= StrategyCount)
        throw std::invalid_argument("Неизвестная стратегия " + std::to_string(strategy));
    // With three tasks, priorities 2, 3, 1 pass; 2, 2, 1 fail at the second, whose slot is already
    // used.
    std::array<bool, MaxTasks + 1> used{};
    for (int p = 1; p <= count; ++p) {
        int slot = priorities[p];
        if (slot < 1 || slot > count || used[slot])
            throw std::invalid_argument("Приоритеты задач должны быть различными числами 1.." +
                                        std::to_string(count));
        used[slot] = true;
    }
}

} // namespace

TDecisionSystem::TDecisionSystem(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, const TTaskSet& Tasks,
                                 const TTaskPriorities& Priorities) {
    CheckConfiguration(CPUCount, BusCount, Strategy, Tasks, Priorities);
    FCPUCount = CPUCount;
    FBusCount = BusCount;
    FStrategy = Strategy;
    FTaskCount = static_cast<uint8_t>(Tasks.Count());
    // Each task is copied once and analysed where the run keeps it, unless it comes analysed (a sweep's
    // runs share one analysis).
    TaskStore.reserve(FTaskCount);
    for (int c = 1; c <= FTaskCount; ++c) {
        TaskStore.push_back(Tasks.Tasks[c - 1]);
        if (!TaskStore.back().Graf.Analysed)
            AnalyseTask(TaskStore.back());
        // The slot points into TaskStore, so the reserve above must cover all the tasks: a
        // reallocation would leave earlier slots dangling. Priorities[1] == 2 puts the first task
        // into slot 2.
        FTasks[Priorities[c]] = &TaskStore.back().Graf;
        FTaskNames[Priorities[c]] = TaskStore.back().Name;
    }
    size_t arcs = 0, vertices = 0;
    for (int t = 1; t <= FTaskCount; ++t) {
        vertices += FTasks[t]->VertexCount;
        for (int n = 1; n <= FTasks[t]->VertexCount; ++n)
            arcs += FTasks[t]->Vertices[n].SuccCount;
    }
    // Every list has room for the records of all arcs, so none grows during a run.
    CPUStore.reserve(FCPUCount);
    for (int i = 1; i <= FCPUCount; ++i) {
        FCPUs[i] = &CPUStore.emplace_back(arcs);
        NextBus[i] = 1;
        MayTake[i] = 1;
        // Bit i stands for processor i and bit 0 stays clear, so three processors give 14.
        AllCPUs |= 1u << i;
    }
    FreeCPUs = AllCPUs;
    // Sized once, before the pointers below are taken.
    BusStore.resize(FBusCount);
    for (int b = 1; b <= FBusCount; ++b) {
        FBuses[b] = &BusStore[b - 1];
        AllBuses |= 1u << b;
    }
    CompletedSinceUpdate.reserve(vertices);
    CurrentTime = 0;
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->VertexCount; ++n) {
            TVertex& v = Vertex(t, n);
            v.Taken = 0;
            NeededTransfers[t][n] = v.PredCount + v.SuccCount;
            StartedInputs[t][n] = 0;
            EdgeBus[t][n].fill(0);
        }
    // Reads the nodes' State and Taken, so it follows the loop that clears Taken.
    NodesSetByHand();
}

// The main pass addresses data for successors not yet taken to the processor the preliminary pass
// gave them.
void TDecisionSystem::Run() {
    PreliminaryPass();
    MainPass();
}

} // namespace mvs
