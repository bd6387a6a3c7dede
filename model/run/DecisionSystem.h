// The modelled multiprocessor system: its devices, its task graphs and a run on them.
#pragma once

#include "Devices.h"
#include "RunLog.h"
#include "TaskGraph.h"
#include "TaskSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace mvs {

constexpr int MaxCPUs = 20;
constexpr int MaxBuses = 20;
constexpr uint16_t NoEvent = 65000;

// Strategy numbers of the node selection.
constexpr uint8_t StrategyMinTime = 0;
constexpr uint8_t StrategyMaxTime = 1;
constexpr uint8_t StrategyMostSuccessors = 2;
constexpr uint8_t StrategyCriticalPath = 3;
constexpr int StrategyCount = 4;

// Entry p (1-based) is the task slot of the task at list position p; entry 0 is unused.
using TTaskPriorities = std::array<int, MaxTasks + 1>;
TTaskPriorities DefaultTaskPriorities();

// The tables of a run and its steps, seen only by the engine's sources and its tests.
class TSystemState;

class TDecisionSystem {
  public:
    // Builds the devices and takes the graphs of Tasks (1..MaxTasks of them): the task at list position p
    // goes to slot Priorities[p] and has its critical path analysed there. Throws std::invalid_argument for
    // a configuration outside the tables, TaskFileError for a task the analysis rejects.
    TDecisionSystem(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, TTaskSet Tasks,
                    const TTaskPriorities& Priorities = DefaultTaskPriorities());
    virtual ~TDecisionSystem();
    TDecisionSystem(const TDecisionSystem&) = delete;
    TDecisionSystem& operator=(const TDecisionSystem&) = delete;

    // Makes the system the one the constructor would build with this configuration and the same tasks and
    // priorities, without copying or analysing the tasks again and with the lists keeping their room: the
    // sweep and the search run one system a thread. The time line and log settings stay. Throws
    // std::invalid_argument for a configuration outside the tables.
    void Reconfigure(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy);

    // Both passes, in this order, once each. Throw RunError when the run cannot be modelled.
    void PreliminaryPass();
    void MainPass();
    // PreliminaryPass, then MainPass.
    void Run();
    // Whether the main pass keeps every device's time line (the default); loads and times are the same
    // without, for the sweep and the search, which report nothing else.
    void SetKeepTimeLines(bool Keep);
    // Whether the run keeps its decision log (off by default: a run without one pays nothing for it);
    // WithPreliminary keeps the preliminary pass's events too, in their own list.
    void SetKeepRunLog(bool Keep, bool WithPreliminary = false);
    // The log of the run, nullptr when it is not kept.
    const TRunLog* RunLog() const;

    uint8_t CPUCount() const;
    uint8_t BusCount() const;
    uint8_t Strategy() const;
    uint8_t TaskCount() const;
    // Processor i (1..CPUCount), bus b (1..BusCount), the graph and the name of task slot t (1..TaskCount).
    const TCPU& CPU(int i) const;
    const TBus& Bus(int b) const;
    const TTaskGraph& Task(int t) const;
    const std::string& TaskName(int t) const;
    const TNode& Node(int t, int n) const;
    // After MainPass: the solution time and the average processor and bus loads (percent).
    uint16_t TotalTime() const;
    double CPULoad() const;
    double BusLoad() const;

  protected:
    // The whole state, for the tests that set one up and take one step.
    TSystemState& State() { return *FState; }
    const TSystemState& State() const { return *FState; }
    // Parts of the state, for the tests and benchmarks that make up a run's time lines.
    std::array<TCPU*, MaxCPUs + 1>& FCPUs;
    std::array<TBus*, MaxBuses + 1>& FBuses;
    uint8_t& FTaskCount;
    uint16_t& FTotalTime;

  private:
    // Binds the references to State before it moves into FState.
    explicit TDecisionSystem(std::unique_ptr<TSystemState> State);
    std::unique_ptr<TSystemState> FState;
};

} // namespace mvs
