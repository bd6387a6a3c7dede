// Building and owning a modelled system.
#include "DecisionSystem.h"

#include "CritWay.h"
#include "Errors.h"
#include "TaskFile.h"

#include <algorithm>
#include <stdexcept>
#include <string>

std::unique_ptr<TDecisionSystem> CurrentSystem;

TTaskPriorities DefaultTaskPriorities() {
    TTaskPriorities priorities{};
    for (int p = 1; p <= MaxTasks; ++p)
        priorities[p] = p;
    return priorities;
}

namespace {

// The tables are sized by these limits; a caller outside them would write past them.
void CheckConfiguration(int cpus, int buses, int tasks, int strategy, const std::vector<std::string>& files,
                        const TTaskPriorities& priorities) {
    if (cpus < 1 || cpus > MaxCPUs)
        throw std::invalid_argument("Количество процессоров вне пределов 1.." + std::to_string(MaxCPUs));
    if (buses > MaxBuses)
        throw std::invalid_argument("Количество шин вне пределов 0.." + std::to_string(MaxBuses));
    if (tasks < 1 || tasks > MaxTasks || static_cast<size_t>(tasks) > files.size())
        throw std::invalid_argument("Количество задач вне пределов 1.." + std::to_string(MaxTasks));
    if (strategy >= StrategyCount)
        throw std::invalid_argument("Неизвестная стратегия " + std::to_string(strategy));
    std::array<bool, MaxTasks + 1> used{};
    for (int p = 1; p <= tasks; ++p) {
        int slot = priorities[p];
        if (slot < 1 || slot > tasks || used[slot])
            throw std::invalid_argument("Приоритеты задач должны быть различными числами 1.." +
                                        std::to_string(tasks));
        used[slot] = true;
    }
}

} // namespace

TDecisionSystem::TDecisionSystem(uint8_t CPUCount, uint8_t BusCount, uint8_t TaskCount, uint8_t Strategy,
                                 const std::vector<std::string>& FileNames,
                                 const TTaskPriorities& Priorities) {
    CheckConfiguration(CPUCount, BusCount, TaskCount, Strategy, FileNames, Priorities);
    this->CPUCount = CPUCount;
    this->BusCount = BusCount;
    for (int i = 1; i <= CPUCount; ++i) {
        CPUs[i] = std::make_unique<TCPU>();
        NextBus[i] = 1;
    }
    for (int b = 1; b <= BusCount; ++b)
        Buses[b] = std::make_unique<TBus>();
    for (int i = 1; i <= CPUCount; ++i)
        MayTake[i] = 1;
    this->Strategy = Strategy;
    this->TaskCount = TaskCount;
    for (int c = 1; c <= TaskCount; ++c) {
        auto graf = LoadTaskFile(FileNames[c - 1]);
        try {
            CalcCritWay(*graf);
        } catch (const RunError& error) {
            throw TaskFileError(FileNames[c - 1], error.what());
        }
        Tasks[Priorities[c]] = std::move(graf);
    }
    CurrentTime = 0;
    for (int t = 1; t <= TaskCount; ++t)
        for (int n = 1; n <= Tasks[t]->VertexCount; ++n) {
            TVertex& v = Vertex(t, n);
            v.Taken = 0;
            NeededTransfers[t][n] = v.PredCount + v.SuccCount;
            StartedInputs[t][n] = 0;
        }
    Eligible = EligibleFromNodes();
}
