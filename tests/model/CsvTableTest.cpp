// CSV tables: the exact text of a small table, and files that read back to the same cells.
#include "CsvTable.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace mvs;

namespace {

// A reader after RFC 4180, written apart from the writer: quoted fields, doubled quotes, CR LF rows.
std::vector<TCsvRow> ReadCsv(const std::string& Text) {
    std::vector<TCsvRow> rows;
    TCsvRow row;
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (quoted) {
            // Must be tested before the closing quote below, or the first of two doubled quotes
            // would end the field. The extra step skips the second.
            if (c == '"' && i + 1 < Text.size() && Text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(cell);
            // Only CR LF together ends a row; a lone CR or LF is kept as text. Inside quotes this
            // branch is not reached, so a quoted line break stays in its cell.
            cell.clear();
        } else if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') {
            row.push_back(cell);
            cell.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    EXPECT_FALSE(quoted) << "a quoted field runs to the end";
    // A closing CR LF empties both, so anything left over means an unfinished row.
    EXPECT_TRUE(cell.empty() && row.empty()) << "the last row has no line end";
    return rows;
}

std::string ReadFile(const std::string& Name) {
    // Binary mode keeps CR LF as it is on disk; text mode on Windows would turn it into LF.
    std::ifstream file(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(CsvTable, SmallTableGivesHeaderRowsAndCrLf) {
    EXPECT_EQ(CsvText({{"", "Процессоры", "Шины"}, {"#1", "66.7", "33.3"}, {"#2", "100.0", ""}}),
              ",Процессоры,Шины\r\n#1,66.7,33.3\r\n#2,100.0,\r\n");
}

TEST(CsvTable, CellsThatSpreadsheetsWouldSplitOrTrimAreQuoted) {
    // Separators, quotes, line breaks and outer spaces call for quoting, while plain and empty
    // cells stay bare.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a,b", "\"a,b\""},
        {"при \"неограниченных\"", "\"при \"\"неограниченных\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {" 7.5", "\" 7.5\""},
        {"tail ", "\"tail \""},
        {"F1.dat", "F1.dat"},
        {"", ""},
    };
    // A table of one cell has no commas of its own, so the whole output is that cell and the row
    // end.
    for (const auto& [cell, text] : cases)
        EXPECT_EQ(CsvText({{cell}}), text + "\r\n") << cell;
}

TEST(CsvTable, FileReadsBackToTheSameCells) {
    // The last two rows hold what is easiest to lose: a line break, a lone comma, and a cell of
    // two quotes, which is written as six.
    const std::vector<TCsvRow> table = {
        {"Задача", "Узел", "Процессор", "Начало", "Окончание"},
        {"F1.dat", "1", "1", "0", "10"},
        {"a,b.dat", "2", "", " 7.5", "\"x\""},
        {"line\r\nbreak", ",", "\"\"", "Шина , 2", "end"},
    };
    TTempFolder folder;
    const std::string name = (folder.Path / "table.csv").string();
    ASSERT_TRUE(WriteCsvFile(name, table));
    EXPECT_EQ(ReadCsv(ReadFile(name)), table);
    // Written again over a longer file: nothing of the old one remains.
    ASSERT_TRUE(WriteCsvFile(name, {{"x"}}));
    EXPECT_EQ(ReadFile(name), "x\r\n");
}

TEST(CsvTable, UnwritableFileIsReported) {
    TTempFolder folder;
    // The parent folders do not exist, so the file cannot be opened; the failure comes back as
    // false, not as an exception.
    EXPECT_FALSE(WriteCsvFile((folder.Path / "no" / "such" / "folder.csv").string(), {{"x"}}));
}
