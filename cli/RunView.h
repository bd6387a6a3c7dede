// What the reports read from a finished run: time lines as runs of equal ticks, the run and its tables.
#pragma once

#include "Arguments.h"
#include "DecisionSystem.h"
#include "RunTables.h"

#include <memory>
#include <string>
#include <vector>

// Ticks From..To (inclusive) in which a device did the same thing.
struct TTimeRun {
    int From = 0;
    int To = 0;
    mvs::TTimeSlot Slot{};
};

// Entries 1..TotalTime of a time line as maximal runs of equal (task, node, status).
std::vector<TTimeRun> TimeRuns(const mvs::TDevice& Device, int TotalTime);

// A line for each task file in use read with remarks, in Language: a slip may be what makes a command fail.
// A file that cannot be read is left to the command's own message; a DOT file has none.
std::vector<std::string> RemarkWarnings(const TCliOptions& Options);

// The priorities the options give (the identity without --priorities).
mvs::TTaskPriorities PrioritiesOf(const TCliOptions& Options);

// A finished run and its tables.
struct TCliRun {
    std::unique_ptr<mvs::TDecisionSystem> System;
    mvs::TRunTables Tables;
};

// The run the options ask for, with both passes done; Logged keeps its decision log (and the preliminary
// pass's events when the options ask for them).
TCliRun RunOf(const TCliOptions& Options, bool Logged = false);
