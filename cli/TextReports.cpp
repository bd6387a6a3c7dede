// The readable reports of mvs-cli, in the terms of the program's windows.
#include "TextReports.h"

#include "Message.h"
#include "RunTables.h"
#include "RunView.h"
#include "TeachingFigures.h"
#include "Texts.h"

#include <algorithm>
#include <sstream>

using namespace mvs;
using Id = TMessageId;

namespace {

// Display width of UTF-8 text: one column per character.
size_t Width(const std::string& Text) {
    // Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 continue a character. A
    // Cyrillic letter takes two bytes and counts as 1. The mask also works where char is signed,
    // as only the two top bits of the byte are compared.
    return std::count_if(Text.begin(), Text.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

// A table with left-aligned columns two blanks apart.
class TTable {
  public:
    void Row(std::vector<std::string> Cells) { Rows.push_back(std::move(Cells)); }
    // Goes over the rows twice, since the first line cannot be padded before the widest cell of
    // each column is known.
    void Print(std::ostream& Out) const {
        std::vector<size_t> widths;
        for (const auto& row : Rows)
            for (size_t c = 0; c < row.size(); ++c) {
                // Rows may differ in length. Taking the maximum lets the list of widths grow, with
                // new columns starting at 0, and keeps a shorter row from cutting it back.
                widths.resize(std::max(widths.size(), row.size()));
                widths[c] = std::max(widths[c], Width(row[c]));
            }
        for (const auto& row : Rows) {
            std::string line;
            for (size_t c = 0; c < row.size(); ++c) {
                line += row[c];
                // In a column 5 wide a cell of 2 characters is followed by 5 - 2 + 2 = 5 blanks.
                // The difference cannot go below zero, as the width is the maximum over these same
                // cells.
                if (c + 1 < row.size())
                    line += std::string(widths[c] - Width(row[c]) + 2, ' ');
            }
            // Removes the padding left before an empty last cell, such as the mark of a node off
            // the critical path. For a line of blanks only, find_last_not_of gives npos, which
            // plus 1 wraps to 0, and the whole line is erased.
            line.erase(line.find_last_not_of(' ') + 1);
            Out << line << '\n';
        }
    }

  private:
    std::vector<std::vector<std::string>> Rows;
};

// Nodes 3 and 5 with volumes 4 and 1 give "3 (4), 5 (1)". The arrays are read from index 1, as in
// the JSON reports. No arcs give "-", so the cell is visibly filled.
std::string ArcList(int Count, const std::array<uint8_t, MaxNodes + 1>& Nodes,
                    const std::array<uint16_t, MaxNodes + 1>& Volumes) {
    std::string text;
    for (int k = 1; k <= Count; ++k) {
        if (k > 1)
            text += ", ";
        text += std::to_string(Nodes[k]) + " (" + std::to_string(Volumes[k]) + ")";
    }
    return text.empty() ? "-" : text;
}

// Puts nothing between the number and the unit: a blank there has to be part of TimeUnit itself.
std::string Ticks(long Time) {
    return std::to_string(Time) + Text(TimeUnit);
}

} // namespace

// Ends after the last row without a blank line; callers add their own spacing.
void PrintTable(std::ostream& Out, const std::vector<TCsvRow>& Rows) {
    TTable table;
    for (const TCsvRow& row : Rows)
        table.Row(row);
    table.Print(Out);
}

std::string GraphReport(const std::string& Name, const TTaskGraph& Graph, TLanguage Language) {
    const auto tr = [Language](const TMessage& Message) { return Text(Message, Language); };
    std::ostringstream out;
    out << tr(Id::TaskNameCaption) << " : " << Name << '\n';
    // The cast makes the count print as a number; a byte-sized integer sent to a stream comes out
    // as a character.
    out << tr(Id::NodeCountCaption) << " : " << int(Graph.NodeCount) << '\n';
    out << tr(Id::LevelCountCaption) << " : " << int(Graph.LevelCount) << '\n';
    out << tr(Id::MaxTimeCaption) << " : " << Ticks(Graph.MaxTime) << '\n';
    out << tr(Id::MinTimeCaption) << " : " << Ticks(Graph.MinTime) << "\n\n";
    TTable table;
    // These six captions and the six cells of each node's row below go together by position, so a
    // column has to be added or moved in both.
    table.Row({tr(Id::NodeCaption), tr(Id::LevelCaption), tr(Id::NodeTimeCaption),
               tr(Id::PredecessorsCaption), tr(Id::SuccessorsCaption), tr(Id::CriticalPathCaption)});
    for (int k = 1; k <= Graph.NodeCount; ++k) {
        const TNode& v = Graph.Nodes[k];
        table.Row({std::to_string(k), std::to_string(v.Level), std::to_string(v.Time),
                   ArcList(v.PredCount, v.Preds, v.PredVolumes), ArcList(v.SuccCount, v.Succs, v.SuccVolumes),
                   v.InCriticalPath ? "*" : ""});
    }
    table.Print(out);
    return out.str();
}

// The text trace opens with this header too, so a change here shows in both reports. The blank
// line at its end separates it from what the caller prints next.
std::string RunHeader(const TRunTables& Tables, TLanguage Language) {
    const auto tr = [Language](const TMessage& Message) { return Text(Message, Language); };
    std::ostringstream out;
    out << tr(Id::ProcessorCountCaption) << " : " << Tables.CPUCount << '\n';
    out << tr(Id::BusCountCaption) << " : " << Tables.BusCount << '\n';
    out << tr(Id::TasksCaption) << " : " << Tables.TaskListText() << '\n';
    out << tr(Id::StrategyCaption) << " : " << tr(StrategyName(static_cast<uint8_t>(Tables.Strategy)))
        << '\n';
    out << tr(Id::TotalTimeCaption) << " : " << Ticks(Tables.TotalTime) << "\n\n";
    return out.str();
}

std::string RunReport(const TRunTables& Tables, TLanguage Language) {
    const auto tr = [Language](const TMessage& Message) { return Text(Message, Language); };
    std::ostringstream out;
    out << RunHeader(Tables, Language);

    out << tr(Id::LoadFactorsCaption) << '\n';
    PrintTable(out, Tables.LoadTable(Language));
    out << tr(Id::AverageCPULoadCaption) << " : " << FormatLoad(Tables.CPULoad) << tr(PercentUnit) << '\n';
    out << tr(Id::AverageBusLoadCaption) << " : " << FormatLoad(Tables.BusLoad) << tr(PercentUnit) << "\n\n";

    PrintTable(out, Tables.NodeTable(Language));
    out << '\n';

    PrintTable(out, Tables.TaskTimeTable(Language));
    out << tr(Id::CanBeSolvedCaption) << '\n';
    out << tr(Id::OnOneProcessorCaption) << " : " << Ticks(Tables.OneProcessorTime) << '\n';
    out << tr(Id::UnlimitedCaption) << " : " << Ticks(Tables.UnlimitedTime) << '\n';
    // Takes a pointer to a member of TTeachingFigures, so one lambda serves both figures. When the
    // run has no figures, FormatFigure gets an empty optional and the caption is still printed.
    const auto figure = [&](auto field) {
        return FormatFigure(Tables.Figures ? std::optional<double>((*Tables.Figures).*field) : std::nullopt);
    };
    out << tr(Id::SpeedupCaption) << " : " << figure(&TTeachingFigures::Speedup) << '\n';
    out << tr(Id::EfficiencyCaption) << " : " << figure(&TTeachingFigures::Efficiency) << '\n';
    return out.str();
}

// Rows are processors and columns are buses: the cell in row "3CPU" under "BUS 2" is the time for
// 3 processors and 2 buses. The labels of the table are the same in every language.
std::string SweepReport(uint8_t Strategy, const TSweepResult& Result, const std::string& TaskList,
                        TLanguage Language) {
    const auto tr = [Language](const TMessage& Message) { return Text(Message, Language); };
    std::ostringstream out;
    out << tr(Id::TaskSetCaption) << " : " << TaskList << '\n';
    out << tr(Id::StrategyCaption) << " : " << tr(StrategyName(Strategy)) << "\n\n";
    TTable table;
    // The corner cell stands above the row labels, so the header has SweepMaxBuses + 1 cells, as
    // does each row below.
    std::vector<std::string> header{"TIME"};
    for (int j = 1; j <= SweepMaxBuses; ++j)
        header.push_back("BUS " + std::to_string(j));
    table.Row(header);
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        std::vector<std::string> row{std::to_string(i) + "CPU"};
        for (int j = 1; j <= SweepMaxBuses; ++j)
            row.push_back(SweepCellText(Result, i, j));
        table.Row(row);
    }
    table.Print(out);
    // The table is printed even when no configuration qualifies. The best values are read only
    // past this return, where they are known to exist.
    if (!Result.HasBest()) {
        out << '\n' << tr({Id::NoConfigurationWithinClock, {SweepLimitTime}}) << '\n';
        return out.str();
    }
    out << '\n' << tr(Id::FastestConfigurationCaption) << " :\n";
    out << tr(Id::ProcessorCountCaption) << " : " << int(Result.BestCPUs) << '\n';
    out << tr(Id::BusCountCaption) << " : " << int(Result.BestBuses) << '\n';
    out << tr(Id::SolutionTimeCaption) << " : " << Ticks(Result.BestTime) << '\n';
    return out.str();
}

// Repeats the question first (tasks, required time, criterion), so the answer can be read on its
// own, including the answer that there is no solution.
std::string SearchReport(uint16_t RequiredTime, uint8_t Criterion, const TSearchResult& Result,
                         const std::string& TaskList, TLanguage Language) {
    const auto tr = [Language](const TMessage& Message) { return Text(Message, Language); };
    std::ostringstream out;
    out << tr(Id::TaskSetCaption) << " : " << TaskList << '\n';
    out << tr(Id::RequiredTimeCaption) << " : " << Ticks(RequiredTime) << '\n';
    out << tr(Id::CriterionCaption) << " : " << tr(CriterionName(Criterion)) << "\n\n";
    // The fields of the best configuration are used only when Found is set.
    if (!Result.Found) {
        out << tr(Id::CannotBeSolvedCaption) << '\n';
        return out.str();
    }
    out << tr(Id::OptimalConfigurationCaption) << '\n';
    out << tr(Id::ProcessorCountCaption) << " : " << int(Result.BestCPUCount) << '\n';
    out << tr(Id::BusCountCaption) << " : " << int(Result.BestBusCount) << '\n';
    out << tr(Id::AssignmentStrategyCaption) << " : " << tr(StrategyName(Result.BestStrategy)) << '\n';
    out << tr(Id::TotalTimeCaption) << " : " << Ticks(Result.BestTime) << '\n';
    out << tr(Id::AverageCPULoadFactorCaption) << " : " << FormatLoadPlain(Result.BestLoad) << " %\n";
    return out.str();
}
