// Tables as CSV text for spreadsheets: UTF-8, comma-separated, CR LF line ends, quoted where needed.
#include "CsvTable.h"

#include "AtomicFile.h"

namespace mvs {

namespace {

bool NeedsQuotes(const std::string& Cell) {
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

} // namespace mvs
