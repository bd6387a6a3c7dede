// Tables as CSV text for spreadsheets: UTF-8, comma-separated, CR LF line ends, quoted where needed.
#include "CsvTable.h"

#include "AtomicFile.h"

namespace mvs {

// Turns rows of cells into CSV text and takes such text apart again. Writing goes from CsvText
// through CsvCell, which quotes where NeedsQuotes says so, to one atomic file write. Reading has
// two separate steps: CsvLines splits a text into numbered lines, and CsvCells cuts one line at a
// separator the caller names.
std::string TrimmedCell(const std::string& Text) {
    const size_t from = Text.find_first_not_of(" \t");
    if (from == std::string::npos)
        return "";
    return Text.substr(from, Text.find_last_not_of(" \t") - from + 1);
}

// Starts with one cell, so an empty line gives one empty cell, not none. With ';' the line
// "a""b";c gives a"b and c.
std::vector<std::string> CsvCells(const std::string& Line, char Separator) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t k = 0; k < Line.size(); ++k) {
        const char c = Line[k];
        if (quoted) {
            if (c != '"')
                cells.back() += c;
            else if (k + 1 < Line.size() && Line[k + 1] == '"')
                cells.back() += Line[++k];
            else
                quoted = false;
        } else if (c == '"')
            quoted = true;
        else if (c == Separator)
            cells.emplace_back();
        else
            cells.back() += c;
    }
    for (std::string& cell : cells)
        cell = TrimmedCell(cell);
    return cells;
}

namespace {

bool NeedsQuotes(const std::string& Cell) {
    // front() and back() below need a non-empty cell.
    if (Cell.empty())
        return false;
    return Cell.find_first_of(",\"\r\n") != std::string::npos || Cell.front() == ' ' || Cell.back() == ' ';
}

std::string CsvCell(const std::string& Cell) {
    if (!NeedsQuotes(Cell))
        return Cell;
    std::string quoted = "\"";
    for (char c : Cell) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string CsvText(const std::vector<TCsvRow>& Rows) {
    std::string text;
    for (const TCsvRow& row : Rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                text += ',';
            text += CsvCell(row[c]);
        }
        text += "\r\n";
    }
    return text;
}

bool WriteCsvFile(const std::string& FileName, const std::vector<TCsvRow>& Rows, TMessage* Error) {
    return WriteFileAtomically(FileName, CsvText(Rows), Error);
}

std::vector<TCsvLine> CsvLines(const std::string& Text) {
    std::vector<TCsvLine> lines;
    size_t from = Text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (int number = 1; from <= Text.size(); ++number) {
        size_t end = Text.find('\n', from);
        if (end == std::string::npos)
            end = Text.size();
        std::string line = Text.substr(from, end - from);
        if (line.ends_with('\r'))
            line.pop_back();
        if (!TrimmedCell(line).empty())
            lines.push_back({number, std::move(line)});
        // After the last line this is Text.size() + 1, which ends the loop.
        from = end + 1;
    }
    return lines;
}

} // namespace mvs
