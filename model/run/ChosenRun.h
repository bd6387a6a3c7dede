// A run that a chooser drives: the main pass's free processors take the nodes a list of choices names.
#pragma once

#include "DecisionSystem.h"
#include "Message.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace mvs {

// One choice: the node (task slot, node number) the free processor of a decision takes.
struct TChoice {
    uint8_t TaskNo = 0;
    uint8_t NodeNo = 0;
    bool operator==(const TChoice&) const = default;
};

// A ready node a decision offers, with what each strategy ranks it by.
struct TDecisionCandidate {
    uint8_t TaskNo = 0;
    uint8_t NodeNo = 0;
    uint16_t Time = 0;
    uint8_t SuccCount = 0;
    bool InCriticalPath = false;
};

// A decision of the main pass: at tick Time, free processor CPU takes one of Candidates (in slot and node
// order). Picks[s] is the candidate strategy s would take; StrategyPick the one the run's own strategy takes.
struct TDecisionPoint {
    size_t Index = 0;
    uint16_t Time = 0;
    uint8_t CPU = 0;
    std::vector<TDecisionCandidate> Candidates;
    std::array<size_t, StrategyCount> Picks{};
    size_t StrategyPick = 0;
};

struct TChosenRunOptions {
    // Whether a decision with one candidate is asked (it takes a choice) or taken without one.
    bool AskSingle = false;
    bool KeepTimeLines = true;
    bool KeepRunLog = false;
    bool LogPreliminary = false;
};

struct TChosenRunResult {
    // The run ended: every node ran, the system holds an ordinary run's time lines, tables and log.
    bool Complete = false;
    // Not complete and not refused: the first decision beyond the choices.
    std::optional<TDecisionPoint> Next;
    // A choice that names no candidate: the run stops at its decision, which is Next.
    TMessage Refusal;
    // The choices the run took, the single candidates taken without asking not counted.
    size_t ChoicesTaken = 0;
    // The system as the run left it; mid-pass when the run stopped at a decision.
    std::unique_ptr<TDecisionSystem> System;
};

// A system that reruns its configuration under choices: stepping replays the prefix, the tasks analysed once.
class TChosenRun {
  public:
    // As TDecisionSystem's constructor.
    TChosenRun(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, TTaskSet Tasks,
               const TTaskPriorities& Priorities = DefaultTaskPriorities(), TChosenRunOptions Options = {});
    ~TChosenRun();
    TChosenRun(const TChosenRun&) = delete;
    TChosenRun& operator=(const TChosenRun&) = delete;

    // The preliminary pass under the strategy, then the main pass under Choices, up to the first decision
    // beyond them or the first refused. Throws RunError as an ordinary run does. The result's System is left
    // empty: the system is System() until the next Run.
    TChosenRunResult Run(const std::vector<TChoice>& Choices);
    const TDecisionSystem& System() const;

  private:
    friend TChosenRunResult RunWithChoices(uint8_t, uint8_t, uint8_t, TTaskSet, const TTaskPriorities&,
                                           const std::vector<TChoice>&, TChosenRunOptions);
    std::unique_ptr<TDecisionSystem> FSystem;
    TChosenRunOptions FOptions;
};

// The nodes each processor takes in the main pass, in order: Orders[i - 1] for processor i. A processor whose
// next node is not ready stays free until it is, while the others take theirs.
struct TSchedule {
    std::vector<std::vector<TChoice>> Orders;
};

// Where a schedule cannot go on: processor CPU's next node Node waits for its predecessor Missing, which
// processor MissingCPU takes only after its own next node Behind (Node itself when MissingCPU is CPU). A
// MissingCPU of 0: no processor takes Missing.
struct TScheduleStall {
    uint8_t CPU = 0;
    TChoice Node;
    TChoice Missing;
    uint8_t MissingCPU = 0;
    TChoice Behind;
    bool operator==(const TScheduleStall&) const = default;
};

struct TScheduledRun {
    // Every node ran: the system holds an ordinary run's time lines, tables and log.
    bool Complete = false;
    // Not complete: every device idle and no processor able to take its next node.
    std::optional<TScheduleStall> Stall;
    std::unique_ptr<TDecisionSystem> System;
};

// The preliminary pass under the strategy, then the main pass under Schedule. Throws RunError as an ordinary
// run does, std::invalid_argument for a schedule that names a processor, task or node the run has not.
TScheduledRun RunSchedule(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, TTaskSet Tasks,
                          const TTaskPriorities& Priorities, const TSchedule& Schedule,
                          TChosenRunOptions Options = {});

// One chosen run on a system of its own, which the result holds.
TChosenRunResult RunWithChoices(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, TTaskSet Tasks,
                                const TTaskPriorities& Priorities, const std::vector<TChoice>& Choices,
                                TChosenRunOptions Options = {});

} // namespace mvs
