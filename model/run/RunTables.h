// What a finished run shows, computed once: the time diagram window, mvs-cli's reports and CSV all read it.
#pragma once

#include "CsvTable.h"
#include "DecisionSystem.h"
#include "Language.h"
#include "TeachingFigures.h"

#include <optional>
#include <string>
#include <vector>

namespace mvs {

// One node of the node distribution table.
struct TNodeRow {
    int Slot = 0;
    std::string Task;
    int Node = 0;
    int CPU = 0;
    int Start = 0;
    int End = 0;
};

// One task of the time characteristics, in slot order; Position is its place in the task list (1-based).
struct TTaskTimeRow {
    int Slot = 0;
    int Position = 0;
    std::string Task;
    int MinTime = 0;
    int MaxTime = 0;
};

struct TRunTables {
    int CPUCount = 0;
    int BusCount = 0;
    int Strategy = 0;
    int TotalTime = 0;
    double CPULoad = 0;
    double BusLoad = 0;
    std::vector<double> CPULoads; // processor i at i - 1
    std::vector<double> BusLoads; // bus j at j - 1
    std::vector<TNodeRow> Nodes;  // slots in order, nodes in order within a slot
    std::vector<TTaskTimeRow> Tasks;
    std::vector<std::string> SlotNames; // slot t at t - 1
    std::vector<std::string> ListNames; // list position p at p - 1
    // The task set on one processor (the sum of the MaxTimes, in full width) and on unlimited hardware
    // (the largest MinTime).
    long OneProcessorTime = 0;
    int UnlimitedTime = 0;
    // None for a run that took no time.
    std::optional<TTeachingFigures> Figures;

    // The task names in list order joined as the windows join them.
    std::string TaskListText() const;

    // The three tables with their header row first, cell for cell as the window shows them.
    std::vector<TCsvRow> LoadTable(TLanguage Language = TLanguage::Russian) const;
    std::vector<TCsvRow> NodeTable(TLanguage Language = TLanguage::Russian) const;
    std::vector<TCsvRow> TaskTimeTable(TLanguage Language = TLanguage::Russian) const;
};

// The tables of a finished run; Priorities are the ones it was built with.
TRunTables MakeRunTables(const TDecisionSystem& System, const TTaskPriorities& Priorities);

} // namespace mvs
