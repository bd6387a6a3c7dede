// One run system a thread for the studies that model many configurations of the same tasks.
#pragma once

#include "DecisionSystem.h"
#include "ParallelRuns.h"
#include "TaskSet.h"

#include <memory>
#include <vector>

namespace mvs {

// One system for each thread of a sweep, built at its thread's first run and reconfigured for the next ones.
class TThreadSystems {
  public:
    TThreadSystems(const TParallelOptions& Options, size_t Runs)
        : Systems(static_cast<size_t>(WorkerCount(Options, static_cast<int>(Runs)))) {}
    // Thread Worker's system, ready for a run of Tasks on this configuration with default priorities.
    TDecisionSystem& For(int Worker, int CPUCount, int BusCount, uint8_t Strategy, const TTaskSet& Tasks);

  private:
    std::vector<std::unique_ptr<TDecisionSystem>> Systems;
};

} // namespace mvs
