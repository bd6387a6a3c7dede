// What the reports read from a finished run: time lines as runs of equal ticks, tasks by slot.
#pragma once

#include "Arguments.h"
#include "DecisionSystem.h"

#include <memory>

#include <string>
#include <vector>

// Ticks From..To (inclusive) in which a device did the same thing.
struct TTimeRun {
    int From = 0;
    int To = 0;
    TTimeSlot Slot;
};

// Entries 1..TotalTime of a time line as maximal runs of equal (task, node, status).
std::vector<TTimeRun> TimeRuns(const TDevice& Device, int TotalTime);

// A task of the run: its slot, the list position that put it there and its name.
struct TSlotTask {
    int Slot = 0;
    int Position = 0;
    std::string Name;
};

// The tasks of slots 1..TaskCount in slot order; Files are the list positions 1..n.
std::vector<TSlotTask> TasksBySlot(const TDecisionSystem& System, const TTaskPriorities& Priorities,
                                   const std::vector<std::string>& Files);

// The task names in list order joined as the windows join them.
std::string TaskListText(const std::vector<std::string>& Files);

// The priorities the options give (the identity without --priorities).
TTaskPriorities PrioritiesOf(const TCliOptions& Options);

// The run the options ask for, with both passes done.
std::unique_ptr<TDecisionSystem> RunOf(const TCliOptions& Options, const TTaskPriorities& Priorities);
