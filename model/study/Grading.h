// A hand-made node table graded against a run's (the answer read into rows, its cells compared, the score),
// and a hand-made schedule carried out and set beside the strategies.
#pragma once

#include "ChosenRun.h"
#include "Message.h"
#include "RunTables.h"
#include "TaskSet.h"

#include <array>
#include <memory>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mvs {

// One row of an answer, at its line of the file (1 is the header). A cell left blank is none.
struct TAnswerRow {
    int Line = 0;
    std::string Task;
    int Node = 0;
    std::optional<int> CPU;
    std::optional<int> Start;
    std::optional<int> End;
};

// An answer that is not a node table: the line (1 for an empty file) and what is wrong with it.
class AnswerError : public std::runtime_error {
  public:
    AnswerError(int Line, TMessage Message);

    int Line = 0;
    TMessage Message;
};

// Text as a node table: the header `task,node,processor,start,end` or the table's captions in either language
// (any case), cells parted by commas or semicolons, quotes as spreadsheets write them, a UTF-8 BOM, CR LF or
// LF, blank lines skipped. Throws AnswerError.
std::vector<TAnswerRow> ParseAnswer(const std::string& Text);

// The three cells of a node the student fills in.
enum class TAnswerColumn { Processor, Start, End };

// A cell that differs from the run's, or is blank, or whose row is missing (Line 0).
struct TCellDifference {
    int Line = 0;
    std::string Task;
    int Slot = 0;
    int Node = 0;
    TAnswerColumn Column = TAnswerColumn::Processor;
    std::optional<int> Given;
    int Expected = 0;
    // The tick of the run the cell is decided at: the node's start for its processor and start, its end.
    int Tick = 0;
};

struct TGrading {
    int Right = 0;
    int All = 0;
    // In the order of the run's node table, cell by cell.
    std::vector<TCellDifference> Differences;

    bool AllRight() const { return Differences.empty(); }
    // The difference decided first in the run (the earliest tick, then the table's order); none when all
    // are right.
    const TCellDifference* FirstWrong() const;
};

// Rows checked against the table (an unknown task or node, a node twice: AnswerError) and graded.
TGrading GradeAnswer(const std::vector<TAnswerRow>& Rows, const TRunTables& Tables);

// The table to fill in: the header and a row for each node of the run, its task and node given.
std::vector<TCsvRow> AnswerTemplate(const TRunTables& Tables);

// One row of a schedule, at its line of the file: processor CPU takes the node, after the nodes of its
// earlier rows.
struct TScheduleRow {
    int Line = 0;
    int CPU = 0;
    std::string Task;
    int Node = 0;
};

// Text as a schedule: the header `processor,task,node` or the node table's captions, read as ParseAnswer
// reads. Throws AnswerError.
std::vector<TScheduleRow> ParseSchedule(const std::string& Text);

struct TScheduleGrading {
    // Why the schedule cannot be carried out, in the order found; none when it can.
    std::vector<TMessage> Problems;
    // The schedule's run, complete, when it can be carried out.
    std::unique_ptr<TDecisionSystem> System;
    int TotalTime = 0;
    // Each strategy's ordinary run on the configuration; none past the clock.
    std::array<std::optional<int>, StrategyCount> StrategyTimes{};
    // No schedule is shorter than the critical path, nor than the work divided by the processors (rounded
    // up).
    int CriticalPath = 0;
    long WorkPerProcessor = 0;

    bool Feasible() const { return Problems.empty(); }
};

// The computing of every node divided by the processors, rounded up: no run on Cpus processors is shorter.
long WorkBound(const TTaskSet& Tasks, int Cpus);

// Rows checked against the run's tables (an unknown task or node: AnswerError), then carried out on the
// tables' configuration. A processor the configuration has not, a node twice or on no processor, or an
// order that waits for itself makes it infeasible. Throws RunError as the run does.
TScheduleGrading GradeSchedule(const std::vector<TScheduleRow>& Rows, const TTaskSet& Tasks,
                               const TTaskPriorities& Priorities, const TRunTables& Tables);

// "processor", "start", "end": the column's name in the header and in JSON.
const char* AnswerColumnName(TAnswerColumn Column);

} // namespace mvs
