// Building and owning a modelled system.
#include "DecisionSystem.h"

#include "CritWay.h"
#include "Errors.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace mvs {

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
    for (int i = 1; i <= FCPUCount; ++i) {
        FCPUs[i] = std::make_unique<TCPU>();
        NextBus[i] = 1;
        MayTake[i] = 1;
    }
    for (int b = 1; b <= FBusCount; ++b) {
        FBuses[b] = std::make_unique<TBus>();
        AllBuses |= 1u << b;
    }
    FStrategy = Strategy;
    FTaskCount = static_cast<uint8_t>(Tasks.Count());
    for (int c = 1; c <= FTaskCount; ++c) {
        TTask task = Tasks.Tasks[c - 1];
        AnalyseTask(task);
        FTasks[Priorities[c]] = std::make_unique<TGraf>(task.Graf);
        FTaskNames[Priorities[c]] = std::move(task.Name);
    }
    CurrentTime = 0;
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->VertexCount; ++n) {
            TVertex& v = Vertex(t, n);
            v.Taken = 0;
            NeededTransfers[t][n] = v.PredCount + v.SuccCount;
            StartedInputs[t][n] = 0;
        }
    NodesSetByHand();
}

void TDecisionSystem::Run() {
    PreliminaryPass();
    MainPass();
}

} // namespace mvs
