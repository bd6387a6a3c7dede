// A hand-made node table graded against a run's.
#include "Grading.h"

#include "CsvTable.h"

#include "Texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <tuple>

namespace mvs {

namespace {

constexpr std::array<const char*, 5> ColumnNames{"task", "node", "processor", "start", "end"};
constexpr std::array<TMessageId, 5> ColumnCaptions{TMessageId::TaskCaption, TMessageId::NodeCaption,
                                                   TMessageId::ProcessorCaption, TMessageId::StartCaption,
                                                   TMessageId::EndCaption};

std::string AsciiLower(std::string Text) {
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char c) { return static_cast<char>(c < 128 ? std::tolower(c) : c); });
    return Text;
}

// Column k's name as the header may give it.
bool NamesColumn(const std::string& Cell, size_t k) {
    return AsciiLower(Cell) == ColumnNames[k] || Cell == Text(ColumnCaptions[k], TLanguage::Russian) ||
           AsciiLower(Cell) == AsciiLower(Text(ColumnCaptions[k], TLanguage::English));
}

std::optional<int> Number(const std::string& Cell, size_t Column, int Line, bool Blank) {
    if (Cell.empty() && Blank)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(Cell.data(), Cell.data() + Cell.size(), value);
    if (Cell.empty() || error != std::errc() || end != Cell.data() + Cell.size() || value < 0)
        throw AnswerError(Line, TMessage(TMessageId::AnswerNotNumber, {ColumnNames[Column], Cell}));
    return value;
}

} // namespace

AnswerError::AnswerError(int Line, TMessage Message)
    : std::runtime_error(Text(Message, TLanguage::Russian)), Line(Line), Message(std::move(Message)) {}

std::vector<TAnswerRow> ParseAnswer(const std::string& Text) {
    std::vector<std::pair<int, std::string>> lines;
    size_t from = Text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (int number = 1; from <= Text.size(); ++number) {
        size_t end = Text.find('\n', from);
        if (end == std::string::npos)
            end = Text.size();
        std::string line = Text.substr(from, end - from);
        if (line.ends_with('\r'))
            line.pop_back();
        if (!TrimmedCell(line).empty())
            lines.emplace_back(number, line);
        from = end + 1;
    }
    if (lines.empty())
        throw AnswerError(1, TMessage(TMessageId::AnswerEmpty));
    // The header says which separator the table uses: a spreadsheet set to Russian writes semicolons.
    const auto& [headerLine, header] = lines.front();
    const char separator = header.find(';') != std::string::npos ? ';' : ',';
    const std::vector<std::string> names = CsvCells(header, separator);
    bool shaped = names.size() == ColumnNames.size();
    for (size_t k = 0; shaped && k < names.size(); ++k)
        shaped = NamesColumn(names[k], k);
    if (!shaped)
        throw AnswerError(headerLine, TMessage(TMessageId::AnswerHeader, {TrimmedCell(header)}));
    std::vector<TAnswerRow> rows;
    for (size_t r = 1; r < lines.size(); ++r) {
        const auto& [number, line] = lines[r];
        const std::vector<std::string> cells = CsvCells(line, separator);
        if (cells.size() != ColumnNames.size())
            throw AnswerError(number,
                              TMessage(TMessageId::AnswerCellCount, {cells.size(), ColumnNames.size()}));
        if (cells[0].empty())
            throw AnswerError(number, TMessage(TMessageId::AnswerNoTask));
        rows.push_back({number, cells[0], *Number(cells[1], 1, number, false),
                        Number(cells[2], 2, number, true), Number(cells[3], 3, number, true),
                        Number(cells[4], 4, number, true)});
    }
    return rows;
}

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
        if (given[node->second])
            throw AnswerError(row.Line, TMessage(TMessageId::AnswerNodeTwice,
                                                 {row.Node, row.Task, given[node->second]->Line}));
        given[node->second] = &row;
    }
    TGrading grading;
    for (size_t k = 0; k < Tables.Nodes.size(); ++k) {
        const TNodeRow& node = Tables.Nodes[k];
        const TAnswerRow* row = given[k];
        const std::array<std::tuple<TAnswerColumn, std::optional<int>, int, int>, 3> cells{{
            {TAnswerColumn::Processor, row ? row->CPU : std::nullopt, node.CPU, node.Start},
            {TAnswerColumn::Start, row ? row->Start : std::nullopt, node.Start, node.Start},
            {TAnswerColumn::End, row ? row->End : std::nullopt, node.End, node.End},
        }};
        for (const auto& [column, value, expected, tick] : cells) {
            ++grading.All;
            if (value == expected)
                ++grading.Right;
            else
                grading.Differences.push_back(
                    {row ? row->Line : 0, node.Task, node.Slot, node.Node, column, value, expected, tick});
        }
    }
    return grading;
}

std::vector<TCsvRow> AnswerTemplate(const TRunTables& Tables) {
    std::vector<TCsvRow> rows{TCsvRow(ColumnNames.begin(), ColumnNames.end())};
    for (const TNodeRow& node : Tables.Nodes)
        rows.push_back({node.Task, std::to_string(node.Node), "", "", ""});
    return rows;
}

const char* AnswerColumnName(TAnswerColumn Column) {
    return ColumnNames[static_cast<size_t>(Column) + 2];
}

} // namespace mvs
