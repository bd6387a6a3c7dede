// Tables as CSV text for spreadsheets: UTF-8, comma-separated, CR LF line ends, quoted where needed.
#pragma once

#include "Message.h"

#include <string>
#include <vector>

namespace mvs {

using TCsvRow = std::vector<std::string>;

// One line per row, the header first as given. A cell is quoted when it holds a comma, a quote, a line
// break or blanks at either end (which spreadsheets would drop); quotes inside are doubled.
std::string CsvText(const std::vector<TCsvRow>& Rows);

// Writes CsvText(Rows) to FileName, beside it first and then over it; false when the file cannot be written,
// and then the old file is as it was and Error (when given) says why.
bool WriteCsvFile(const std::string& FileName, const std::vector<TCsvRow>& Rows, TMessage* Error = nullptr);

// Text without the blanks and tabs at either end, as a cell is read.
std::string TrimmedCell(const std::string& Text);

// A line of a table read back, with its number in the file (1 is the first).
struct TCsvLine {
    int Number = 0;
    std::string Text;
};

// The lines of Text that are not blank, as a spreadsheet writes them: a UTF-8 BOM dropped, LF or CR LF.
std::vector<TCsvLine> CsvLines(const std::string& Text);

// The cells of one line as a spreadsheet writes it with Separator (a comma or a semicolon): a quoted cell may
// hold the separator and doubled quotes; blanks around a cell are dropped.
std::vector<std::string> CsvCells(const std::string& Line, char Separator);

} // namespace mvs
