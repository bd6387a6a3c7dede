// A hand-made node table graded against a run's.
#include "Grading.h"

#include "CsvTable.h"

#include "Errors.h"
#include "Texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <tuple>

namespace mvs {

namespace {

// Checks hand-made work against a finished run in two ways. A node table goes through ParseAnswer
// to GradeAnswer, which compares three cells per node with the run's tables and models nothing
// itself. A schedule goes through ParseSchedule to GradeSchedule, which gathers placing mistakes,
// runs the strategies for comparison and then runs the given order if it is feasible. Both parsers
// share TableLines for the header and Number for the cells. Unreadable text or an unknown node
// throws AnswerError with its line, while a misplaced node in a schedule becomes a problem in the
// result.
constexpr std::array<const char*, 5> ColumnNames{"task", "node", "processor", "start", "end"};
// Matched to ColumnNames by position, so both arrays keep one order.
constexpr std::array<TMessageId, 5> ColumnCaptions{TMessageId::TaskCaption, TMessageId::NodeCaption,
                                                   TMessageId::ProcessorCaption, TMessageId::StartCaption,
                                                   TMessageId::EndCaption};

// The processor comes first here, unlike in the node table, so the two parsers read their cells at
// different positions.
constexpr std::array<const char*, 3> ScheduleNames{"processor", "task", "node"};
constexpr std::array<TMessageId, 3> ScheduleCaptions{TMessageId::ProcessorCaption, TMessageId::TaskCaption,
                                                     TMessageId::NodeCaption};

// A column's name as the header may give it.
bool NamesColumn(const std::string& Cell, const char* Name, TMessageId Caption) {
    // The Russian caption has to match exactly, since AsciiLowercase folds Latin letters alone;
    // the other two forms match in any case.
    return AsciiLowercase(Cell) == Name || Cell == Text(Caption, TLanguage::Russian) ||
           AsciiLowercase(Cell) == AsciiLowercase(Text(Caption, TLanguage::English));
}

// None comes back only for an empty cell with Blank set, so a caller passing false may dereference
// the result at once.
std::optional<int> Number(const std::string& Cell, const char* Column, int Line, bool Blank) {
    if (Cell.empty() && Blank)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(Cell.data(), Cell.data() + Cell.size(), value);
    // The end test refuses "12a", where reading stops after the digits. A number too large for int
    // sets error, and a minus sign is read but then refused by the last test.
    if (Cell.empty() || error != std::errc() || end != Cell.data() + Cell.size() || value < 0)
        throw AnswerError(Line, TMessage(TMessageId::AnswerNotNumber, {Column, Cell}));
    return value;
}

} // namespace

// The base is built first, from the parameter, before the last initialiser moves it. what() is
// therefore the Russian text, while Message can still be put into another language.
AnswerError::AnswerError(int Line, TMessage Message)
    : std::runtime_error(Text(Message, TLanguage::Russian)), Line(Line), Message(std::move(Message)) {}

namespace {

using TLines = std::vector<TCsvLine>;

// The lines that are not blank with their numbers; the separator from the header, which must name Names
// (or the captions Captions). A spreadsheet set to Russian writes semicolons.
template <size_t N>
TLines TableLines(const std::string& Text, const std::array<const char*, N>& Names,
                  const std::array<TMessageId, N>& Captions, TMessageId HeaderError, char& Separator) {
    TLines lines = CsvLines(Text);
    if (lines.empty())
        throw AnswerError(1, TMessage(TMessageId::AnswerEmpty));
    const auto& [headerLine, header] = lines.front();
    // One semicolon anywhere in the header decides for the whole table.
    Separator = header.find(';') != std::string::npos ? ';' : ',';
    const std::vector<std::string> names = CsvCells(header, Separator);
    // The count is settled before the loop, so the index stays within Names and Captions. The
    // order counts too: the right names in other places are refused.
    bool shaped = names.size() == N;
    for (size_t k = 0; shaped && k < names.size(); ++k)
        shaped = NamesColumn(names[k], Names[k], Captions[k]);
    // The header's own line number is used, as blank lines may stand before it.
    if (!shaped)
        throw AnswerError(headerLine, TMessage(HeaderError, {TrimmedCell(header)}));
    // The header stays at index 0, so both parsers start at 1.
    return lines;
}

} // namespace

std::vector<TAnswerRow> ParseAnswer(const std::string& Text) {
    char separator = ',';
    const TLines lines = TableLines(Text, ColumnNames, ColumnCaptions, TMessageId::AnswerHeader, separator);
    std::vector<TAnswerRow> rows;
    for (size_t r = 1; r < lines.size(); ++r) {
        const auto& [number, line] = lines[r];
        const std::vector<std::string> cells = CsvCells(line, separator);
        // The count must be exact before cells are read by position.
        if (cells.size() != ColumnNames.size())
            throw AnswerError(number,
                              TMessage(TMessageId::AnswerCellCount, {cells.size(), ColumnNames.size()}));
        if (cells[0].empty())
            throw AnswerError(number, TMessage(TMessageId::AnswerNoTask));
        // The node number is required, since it finds the row to grade. The other three may be
        // blank: a blank is kept as none and later counts as a wrong cell.
        rows.push_back({number, cells[0], *Number(cells[1], ColumnNames[1], number, false),
                        Number(cells[2], ColumnNames[2], number, true),
                        Number(cells[3], ColumnNames[3], number, true),
                        Number(cells[4], ColumnNames[4], number, true)});
    }
    return rows;
}

std::vector<TScheduleRow> ParseSchedule(const std::string& Text) {
    char separator = ',';
    const TLines lines =
        TableLines(Text, ScheduleNames, ScheduleCaptions, TMessageId::ScheduleHeader, separator);
    // The rows keep the file's order, which is part of the answer: GradeSchedule takes it as the
    // order of work on each processor.
    std::vector<TScheduleRow> rows;
    for (size_t r = 1; r < lines.size(); ++r) {
        const auto& [number, line] = lines[r];
        const std::vector<std::string> cells = CsvCells(line, separator);
        if (cells.size() != ScheduleNames.size())
            throw AnswerError(number,
                              TMessage(TMessageId::AnswerCellCount, {cells.size(), ScheduleNames.size()}));
        if (cells[1].empty())
            throw AnswerError(number, TMessage(TMessageId::AnswerNoTask));
        // No cell may be blank here, because a schedule row without its processor or node places
        // nothing.
        rows.push_back({number, *Number(cells[0], ScheduleNames[0], number, false), cells[1],
                        *Number(cells[2], ScheduleNames[2], number, false)});
    }
    return rows;
}

namespace {

// Each node of the run by its task's name and number: the index of its row in the table. An unknown one
// throws AnswerError at Line.
class TNodeIndex {
  public:
    // Keeps a reference, so Tables must outlive the index.
    explicit TNodeIndex(const TRunTables& Tables) : FTables(Tables) {
        for (size_t k = 0; k < Tables.Nodes.size(); ++k)
            FNodes.emplace(std::pair{Tables.Nodes[k].Task, Tables.Nodes[k].Node}, k);
    }
    size_t Find(const std::string& Task, int Node, int Line) const {
        const auto node = FNodes.find({Task, Node});
        if (node != FNodes.end())
            return node->second;
        // Scanned only after a failed lookup, to tell a wrong node number in a known task from a
        // task the run does not have.
        const bool knownTask = std::any_of(FTables.Nodes.begin(), FTables.Nodes.end(),
                                           [&](const TNodeRow& n) { return n.Task == Task; });
        throw AnswerError(Line, knownTask ? TMessage(TMessageId::AnswerUnknownNode, {Node, Task})
                                          : TMessage(TMessageId::AnswerUnknownTask, {Task}));
    }

  private:
    const TRunTables& FTables;
    std::map<std::pair<std::string, int>, size_t> FNodes;
};

// Slot serves as the task's number, counted from 1.
TChoice ChoiceOf(const TNodeRow& Node) {
    return {static_cast<uint8_t>(Node.Slot), static_cast<uint8_t>(Node.Node)};
}

// The words of a stall, with the lines its nodes are on.
TMessage StallText(const TScheduleStall& Stall, const TRunTables& Tables,
                   const std::map<std::pair<int, int>, int>& Lines) {
    // at() throws for a node without a line, so the map must hold the nodes a stall names;
    // GradeSchedule fills it while placing the rows.
    const auto line = [&](TChoice c) { return Lines.at({c.TaskNo, c.NodeNo}); };
    // Task numbers start at 1 and SlotNames at 0.
    const auto task = [&](TChoice c) { return Tables.SlotNames[c.TaskNo - 1]; };
    // When the missing node belongs to the waiting processor itself, two lines explain the stall.
    // Otherwise the message also names the other processor and the node in Behind, with its line.
    if (Stall.MissingCPU == Stall.CPU)
        return {TMessageId::ScheduleStallOwn,
                {Stall.CPU, Stall.Node.NodeNo, task(Stall.Node), line(Stall.Node), Stall.Missing.NodeNo,
                 line(Stall.Missing)}};
    return {TMessageId::ScheduleStallOther,
            {Stall.CPU, Stall.Node.NodeNo, task(Stall.Node), line(Stall.Node), Stall.Missing.NodeNo,
             line(Stall.Missing), Stall.MissingCPU, Stall.Behind.NodeNo, task(Stall.Behind),
             line(Stall.Behind)}};
}

} // namespace

long WorkBound(const TTaskSet& Tasks, int Cpus) {
    long work = 0;
    // Nodes are numbered from 1, so the loop includes NodeCount and leaves out index 0.
    for (const TTask& task : Tasks.Tasks)
        for (int n = 1; n <= task.Graph.NodeCount; ++n)
            work += task.Graph.Nodes[n].Time;
    // Rounded up, as times are whole: work of 10 on 3 processors gives 12 / 3 = 4. Below one
    // processor the whole work is returned, which also avoids dividing by zero.
    return Cpus < 1 ? work : (work + Cpus - 1) / Cpus;
}

TScheduleGrading GradeSchedule(const std::vector<TScheduleRow>& Rows, const TTaskSet& Tasks,
                               const TTaskPriorities& Priorities, const TRunTables& Tables) {
    TScheduleGrading grading;
    const TNodeIndex index(Tables);
    TSchedule schedule;
    schedule.Orders.resize(Tables.CPUCount);
    // The first row that placed each node, pointing into Rows; null means not placed yet.
    std::vector<const TScheduleRow*> placed(Tables.Nodes.size(), nullptr);
    std::map<std::pair<int, int>, int> lines;
    for (const TScheduleRow& row : Rows) {
        const size_t k = index.Find(row.Task, row.Node, row.Line);
        const TNodeRow& node = Tables.Nodes[k];
        // The first placing stands. A repeat is reported with both lines and skipped, so it
        // neither enters an order nor replaces the line kept for the node.
        if (const TScheduleRow* first = placed[k]) {
            grading.Problems.push_back(
                first->CPU == row.CPU
                    ? TMessage(TMessageId::ScheduleTwiceOnProcessor,
                               {row.Node, row.Task, row.CPU, first->Line, row.Line})
                    : TMessage(TMessageId::ScheduleTwoProcessors,
                               {row.Node, row.Task, first->CPU, first->Line, row.CPU, row.Line}));
            continue;
        }
        // A node on a processor the configuration has not is placed all the same: it is not missing too.
        placed[k] = &row;
        if (row.CPU < 1 || row.CPU > Tables.CPUCount) {
            grading.Problems.emplace_back(TMessageId::ScheduleNoProcessor,
                                          std::vector<TArgument>{row.Line, row.CPU, Tables.CPUCount});
            continue;
        }
        // Keyed by slot and node, the numbers a stall speaks in, so that StallText can point back
        // to the file.
        lines[{node.Slot, node.Node}] = row.Line;
        schedule.Orders[row.CPU - 1].push_back(ChoiceOf(node));
    }
    // Runs after all the rows are read, because a node may be placed by the last one.
    for (size_t k = 0; k < Tables.Nodes.size(); ++k)
        if (!placed[k])
            grading.Problems.emplace_back(TMessageId::ScheduleNodeMissing,
                                          std::vector<TArgument>{Tables.Nodes[k].Node, Tables.Nodes[k].Task});
    // The bounds and the strategies' times are filled in before the feasibility test, so a
    // schedule with problems still comes back with them.
    grading.CriticalPath = Tables.UnlimitedTime;
    grading.WorkPerProcessor = WorkBound(Tasks, Tables.CPUCount);
    const auto cpus = static_cast<uint8_t>(Tables.CPUCount);
    const auto buses = static_cast<uint8_t>(Tables.BusCount);
    for (uint8_t s = 0; s < StrategyCount; ++s) {
        try {
            TDecisionSystem system(cpus, buses, s, Tasks, Priorities);
            // Only the total time is read from these runs.
            system.SetKeepTimeLines(false);
            system.Run();
            grading.StrategyTimes[s] = system.TotalTime();
        } catch (const ClockLimitError&) {
        }
    }
    if (!grading.Feasible())
        return grading;
    TScheduledRun run =
        RunSchedule(cpus, buses, static_cast<uint8_t>(Tables.Strategy), Tasks, Priorities, schedule);
    // A stall shows only when the orders are run: each node can be placed exactly once and still
    // wait for one that is listed too late.
    if (run.Stall) {
        grading.Problems.push_back(StallText(*run.Stall, Tables, lines));
        return grading;
    }
    // Read before the move, which leaves run.System null.
    grading.TotalTime = run.System->TotalTime();
    grading.System = std::move(run.System);
    return grading;
}

// Among equal ticks the earliest in the list wins. A wrong processor carries its node's start, so
// it comes before a wrong start of the same node. The pointer leads into Differences and holds
// while that list is unchanged; null means nothing differs.
const TCellDifference* TGrading::FirstWrong() const {
    const auto first =
        std::min_element(Differences.begin(), Differences.end(),
                         [](const TCellDifference& a, const TCellDifference& b) { return a.Tick < b.Tick; });
    return first == Differences.end() ? nullptr : &*first;
}

TGrading GradeAnswer(const std::vector<TAnswerRow>& Rows, const TRunTables& Tables) {
    // Each node of the run by its task's name and number: the index of its row in the table.
    std::map<std::pair<std::string, int>, size_t> nodes;
    for (size_t k = 0; k < Tables.Nodes.size(); ++k)
        nodes.emplace(std::pair{Tables.Nodes[k].Task, Tables.Nodes[k].Node}, k);
    // One place for each node of the run, so a node the answer leaves out is still graded, as
    // null.
    std::vector<const TAnswerRow*> given(Tables.Nodes.size(), nullptr);
    for (const TAnswerRow& row : Rows) {
        const auto node = nodes.find({row.Task, row.Node});
        if (node == nodes.end()) {
            const bool knownTask = std::any_of(Tables.Nodes.begin(), Tables.Nodes.end(),
                                               [&](const TNodeRow& n) { return n.Task == row.Task; });
            throw AnswerError(row.Line, knownTask
                                            ? TMessage(TMessageId::AnswerUnknownNode, {row.Node, row.Task})
                                            : TMessage(TMessageId::AnswerUnknownTask, {row.Task}));
        }
        // Stricter than a schedule: a repeated node throws, since it would be unclear which row to
        // grade.
        if (given[node->second])
            throw AnswerError(row.Line, TMessage(TMessageId::AnswerNodeTwice,
                                                 {row.Node, row.Task, given[node->second]->Line}));
        given[node->second] = &row;
    }
    TGrading grading;
    for (size_t k = 0; k < Tables.Nodes.size(); ++k) {
        const TNodeRow& node = Tables.Nodes[k];
        const TAnswerRow* row = given[k];
        // Each entry is the column, the given value, the expected one and the tick by which
        // FirstWrong orders mistakes. A processor has no time of its own and takes the node's
        // start.
        const std::array<std::tuple<TAnswerColumn, std::optional<int>, int, int>, 3> cells{{
            {TAnswerColumn::Processor, row ? row->CPU : std::nullopt, node.CPU, node.Start},
            {TAnswerColumn::Start, row ? row->Start : std::nullopt, node.Start, node.Start},
            {TAnswerColumn::End, row ? row->End : std::nullopt, node.End, node.End},
        }};
        for (const auto& [column, value, expected, tick] : cells) {
            ++grading.All;
            // An absent value equals no number, so a blank cell is wrong even where 0 is expected.
            if (value == expected)
                ++grading.Right;
            else
                grading.Differences.push_back(
                    {row ? row->Line : 0, node.Task, node.Slot, node.Node, column, value, expected, tick});
        }
    }
    return grading;
}

// The header uses the plain names, so ParseAnswer accepts the template as written; cells left
// blank then count as wrong.
std::vector<TCsvRow> AnswerTemplate(const TRunTables& Tables) {
    std::vector<TCsvRow> rows{TCsvRow(ColumnNames.begin(), ColumnNames.end())};
    for (const TNodeRow& node : Tables.Nodes)
        rows.push_back({node.Task, std::to_string(node.Node), "", "", ""});
    return rows;
}

const char* AnswerColumnName(TAnswerColumn Column) {
    // The 2 skips task and node: value 0 gives "processor" and 2 gives "end". TAnswerColumn has to
    // keep the order of the last three names.
    return ColumnNames[static_cast<size_t>(Column) + 2];
}

} // namespace mvs
