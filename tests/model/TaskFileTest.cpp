// The task file reader: the lenient number and token rules, line ends, lists, levels and rejections.
#include "TaskFile.h"
#include "Errors.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace mvs;

namespace {

// Feeds task files to the reader and checks the graph that comes out: arc volumes, predecessor and
// successor lists, node times, levels and starting states. The text holds the node count, then one
// matrix row per node, then a line of times. Most checks parse a string directly through Parse,
// while those on file errors and file size write real files and load them by path. Odd tokens and
// missing lines are read leniently, but a bad node count, an arc that does not lead to a higher
// number or an unsuitable encoding ends in a TaskFileError that names the file.
std::unique_ptr<TTaskGraph> Parse(const std::string& text) {
    return ParseTaskFile(text, "test.dat");
}

} // namespace

TEST(TaskFile, ReadsTheThreeNodeExample) {
    auto g = Parse("3\r\n0 2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n");
    ASSERT_EQ(g->NodeCount, 3);
    EXPECT_EQ(MatrixRow(*g, 1), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(MatrixRow(*g, 2), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(NodeTimes(*g), (std::vector<int>{10, 20, 5}));
    // Nodes and their lists count from 1. Column 3 of the matrix gives node 3 its predecessors in
    // ascending order: node 1 with volume 3, then node 2 with volume 1.
    const TNode& v3 = g->Nodes[3];
    ASSERT_EQ(v3.PredCount, 2);
    EXPECT_EQ(v3.Preds[1], 1);
    EXPECT_EQ(v3.PredVolumes[1], 3);
    EXPECT_EQ(v3.Preds[2], 2);
    EXPECT_EQ(v3.PredVolumes[2], 1);
    // Node 1 has no predecessors and can start at once; node 2 has to wait for it.
    EXPECT_EQ(g->Nodes[1].State, NodeReady);
    EXPECT_EQ(g->Nodes[2].State, NodeWaiting);
    EXPECT_EQ(g->LevelCount, 3);
}

// One way of writing a matrix row and the three volumes it must give. The name becomes part of the
// test name, so it has to be unique and made of letters, digits and underscores.
struct TRowCase {
    const char* name;
    const char* row; // matrix row of node 1 in a 3-node file
    std::vector<int> expected;
};

// Holds no state of its own; it lets both row tests below run over the same list of cases, once in
// a short row and once at the end of a long one.
class TaskFileRow : public ::testing::TestWithParam<TRowCase> {};

TEST_P(TaskFileRow, ReadsTokensLeniently) {
    const auto& c = GetParam();
    // Only the first row varies. Its first volume is 0 in each case, because an arc from a node to
    // itself would be refused.
    auto g = Parse(std::string("3\r\n") + c.row + "\r\n0 0 0\r\n0 0 0\r\n1 1 1\r\n");
    EXPECT_EQ(MatrixRow(*g, 1), c.expected);
}

// Builds a 20-node file around the given first row; the other rows are zeros and the times are
// ones, so whatever differs in the graph comes from that row.
std::string TwentyNodeFile(const std::string& FirstRow) {
    std::string text = "20\n" + FirstRow + "\n";
    for (int l = 2; l <= 20; ++l)
        text += "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    return text + "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
}

// The same tokens at the end of a 20-node row, past the first chunks a plain row is read in.
TEST_P(TaskFileRow, ReadsTokensLenientlyAtTheEndOfALongRow) {
    const auto& c = GetParam();
    std::string row;
    // Seventeen zeros, each with its blank, put the case in columns 18 to 20. A case that starts
    // with a blank now makes two blanks in a row, and the empty token between them still reads as
    // 0.
    for (int k = 0; k < 17; ++k)
        row += "0 ";
    std::vector<int> expected(17, 0);
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(MatrixRow(*Parse(TwentyNodeFile(row + c.row)), 1), expected);
}

// A single blank ends a token, so two blanks enclose an empty one that reads 0: "0  4 2" gives 0,
// 0, 4 and the 2 falls off the row. A tab does not end a token, so "0\t2" is one token worth 0 and
// the 3 moves up to column 2. Volumes keep 8 bits: 300 - 256 = 44, and -1 becomes 255. A dollar
// sign or 0x starts a hexadecimal number, so $1F is 31.
INSTANTIATE_TEST_SUITE_P(Tokens, TaskFileRow,
                         ::testing::Values(TRowCase{"plain", "0 4 2", {0, 4, 2}},
                                           TRowCase{"two_blanks_insert_a_zero", "0  4 2", {0, 0, 4}},
                                           TRowCase{"leading_blank_reads_zero", " 4 2", {0, 4, 2}},
                                           TRowCase{"digits_then_letter", "0 12a 3", {0, 12, 3}},
                                           TRowCase{"letters_only", "0 ab 3", {0, 0, 3}},
                                           TRowCase{"volume_keeps_low_8_bits", "0 300 3", {0, 44, 3}},
                                           TRowCase{"short_row_leaves_zeros", "0 5", {0, 5, 0}},
                                           TRowCase{"extra_numbers_unread", "0 1 2 3 4", {0, 1, 2}},
                                           TRowCase{"hexadecimal", "0 $1F 0x10", {0, 31, 16}},
                                           TRowCase{"negative_keeps_low_bits", "0 -1 2", {0, 255, 2}},
                                           TRowCase{"sign_dropped_when_not_clean", "0 -5x 2", {0, 5, 2}},
                                           TRowCase{"digits_then_a_longer_last", "0 2 34", {0, 2, 34}},
                                           TRowCase{"tab_inside_a_token", "0\t2 3", {0, 3, 0}},
                                           TRowCase{"trailing_blank", "0 2 3 ", {0, 2, 3}}),
                         [](const auto& info) { return info.param.name; });

// A token that is not one digit inside the first chunks of a long row: the whole row goes by the token rule.
TEST(TaskFile, LongRowsWithAnOddTokenEarlyAreReadByTheTokenRule) {
    // The column shows whether the tokens after the odd one stay in place. After nine zeros, two
    // blanks put an extra 0 in column 9 and the 5 in column 10; the tab joins the fifteenth zero
    // and the 6 into one token, so the 4 lands in column 15.
    const struct {
        const char* row;
        int column; // where the odd token's value lands, 0-based
        int value;
    } cases[] = {
        {"0 0 0 12 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", 3, 12},
        {"0 0 0 0 0 0 0 0 0 7a 0 0 0 0 0 0 0 0 0 0", 9, 7},
        {"0 0 0 0 0 0 0 0 0  5 0 0 0 0 0 0 0 0 0 0", 10, 5},
        {"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\t6 4 0 0 0 0", 15, 4},
        {"0 0 0 0 0 0 0 3 0 0 0 0 0 0 0 0 0 0 0 0 0", 7, 3},
    };
    for (const auto& c : cases) {
        // Everything but the one column must be zero, so a value read twice or shifted by one
        // fails as well.
        std::vector<int> expected(20, 0);
        expected[size_t(c.column)] = c.value;
        EXPECT_EQ(MatrixRow(*Parse(TwentyNodeFile(c.row)), 1), expected) << c.row;
    }
}

TEST(TaskFile, OneNodeFile) {
    auto g = Parse("1\r\n0\r\n7\r\n");
    EXPECT_EQ(g->NodeCount, 1);
    EXPECT_EQ(g->Nodes[1].Time, 7);
    EXPECT_EQ(g->Nodes[1].SuccCount, 0);
    // The first node starts the count at level 1, so a graph of one node has one level.
    EXPECT_EQ(g->Nodes[1].Level, 1);
    EXPECT_EQ(g->LevelCount, 1);
}

TEST(TaskFile, FirstLineTakesTheLeadingInteger) {
    // Text after the number is ignored, and the rows that do not follow are no error either.
    EXPECT_EQ(Parse("5 nodes\r\n")->NodeCount, 5);
    // Blanks before the node count are skipped, unlike in a matrix row, where a leading blank
    // stands for a zero.
    EXPECT_EQ(Parse("  5\r\n")->NodeCount, 5);
}

TEST(TaskFile, MissingTimeLineLeavesTimesZeroAndLaterLinesChangeNothing) {
    EXPECT_EQ(NodeTimes(*Parse("2\r\n0 1\r\n0 0\r\n")), (std::vector<int>{0, 0}));
    // The line after the last matrix row holds the times; the two lines after it must overwrite
    // neither the times nor the matrix.
    auto g = Parse("2\r\n0 1\r\n0 0\r\n3 4\r\n9 9\r\n0 0\r\n");
    EXPECT_EQ(NodeTimes(*g), (std::vector<int>{3, 4}));
    EXPECT_EQ(MatrixRow(*g, 2), (std::vector<int>{0, 0}));
}

TEST(TaskFile, TimesKeepTheLow16Bits) {
    // 65536 leaves 0 in 16 bits, and 70000 - 65536 = 4464.
    EXPECT_EQ(NodeTimes(*Parse("2\r\n0 1\r\n0 0\r\n65536 70000\r\n")), (std::vector<int>{0, 4464}));
}

TEST(TaskFile, EveryLineEndIsOneLineEnd) {
    const std::string lines[] = {"3", "0 2 3", "0 0 1", "0 0 0", "10 20 5"};
    // If "\r\n" counted as two ends, an empty line would slip in after each row and the times
    // would be read from the wrong line.
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        std::string text;
        for (const auto& line : lines)
            text += line + end;
        auto g = Parse(text);
        EXPECT_EQ(MatrixRow(*g, 1), (std::vector<int>{0, 2, 3})) << "line end " << end.size();
        EXPECT_EQ(NodeTimes(*g), (std::vector<int>{10, 20, 5}));
    }
    // Mixed ends, and code 26 ends the text.
    auto g = Parse("2\n0 1\r\n0 0\r4 5\x1a"
                   "9 9\r\n");
    EXPECT_EQ(NodeTimes(*g), (std::vector<int>{4, 5}));
    // Here code 26 stands before the line of times, so the times count as missing and stay 0.
    EXPECT_EQ(NodeTimes(*Parse("2\r\n0 1\r\n0 0\r\n\x1a"
                               "4 5\r\n")),
              (std::vector<int>{0, 0}));
}

TEST(TaskFile, LongLinesAreReadWhole) {
    std::string row = "0";
    for (int j = 2; j <= 30; ++j)
        row += " 0";
    // Row 1 is 300 blanks, which read as zeros. If long lines were broken up, the rest of it would
    // be taken for the next rows and push the times out of place.
    std::string text = "30\r\n" + std::string(300, ' ') + "\r\n";
    for (int i = 2; i <= 30; ++i)
        text += row + "\r\n";
    std::string times;
    // Each time is 1000 followed by the last digit of the node number, so node 29 gets 10009 and
    // node 30 gets 10000. That tells the last two entries apart.
    for (int k = 1; k <= 30; ++k)
        times += (k > 1 ? " " : "") + std::string("1000") + std::to_string(k % 10);
    text += times + "\r\n";
    // Thirty numbers of five digits and 29 blanks make 179 characters; the check keeps the line
    // long if the numbers are ever changed.
    ASSERT_GT(times.size(), 150u);
    auto g = Parse(text);
    EXPECT_EQ(g->Nodes[30].Time, 10000);
    EXPECT_EQ(g->Nodes[29].Time, 10009);
}

TEST(TaskFile, NodeCountOutsideTheFormatIsRejectedNamingTheFile) {
    // The count must be checked before it is narrowed: 286 is 256 + 30, and its low 8 bits would
    // pass as 30. An empty first line is not skipped, so the 1 on the second line does not count.
    for (const char* text : {"", "0\r\n", "31\r\n", "255\r\n", "-1\r\n", "286\r\n", "abc\r\n", "\r\n1\r\n",
                             "99999999999999999999\r\n"}) {
        try {
            ParseTaskFile(text, "/tmp/bad.dat");
            // Reached only when no exception was thrown, so it reports a text that was wrongly
            // accepted.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const TaskFileError& error) {
            EXPECT_EQ(error.FileName, "/tmp/bad.dat");
            EXPECT_NE(std::string(error.what()).find("/tmp/bad.dat"), std::string::npos);
        }
    }
    // 30 is the highest count allowed, and it is accepted even with no rows after it.
    EXPECT_EQ(Parse("30\r\n")->NodeCount, 30);
}

TEST(TaskFile, LevelsFollowTheHighestNumberedPredecessor) {
    // 1-2-3-4-6 and 1-5-6.
    auto g = Parse(
        "6\r\n0 1 0 0 1 0\r\n0 0 1 0 0 0\r\n0 0 0 1 0 0\r\n0 0 0 0 0 1\r\n0 0 0 0 0 1\r\n0 0 0 0 0 0\r\n"
        "1 1 1 1 1 1\r\n");
    std::vector<int> levels;
    for (int k = 1; k <= 6; ++k)
        levels.push_back(g->Nodes[k].Level);
    // Node 6 follows nodes 4 and 5. The higher number decides, not the deeper level: node 5 is on
    // level 2, so node 6 gets 3, although node 4 is on level 4.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 2, 3}));
    EXPECT_EQ(g->LevelCount, 4);

    // Node 5 with predecessors 2 and 4 follows node 4 although node 2 is deeper.
    auto h = Parse("5\r\n0 1 1 0 0\r\n0 0 0 0 1\r\n0 0 0 1 0\r\n0 0 0 0 1\r\n0 0 0 0 0\r\n1 1 1 1 1\r\n");
    // Node 4 follows node 3 and is on level 3, so node 5 comes to 4.
    EXPECT_EQ(h->Nodes[5].Level, h->Nodes[4].Level + 1);
    // A node without predecessors other than node 1 keeps level 0.
    auto k = Parse("3\r\n0 0 1\r\n0 0 1\r\n0 0 0\r\n1 1 1\r\n");
    EXPECT_EQ(k->Nodes[2].Level, 0);

    // Arcs as an editor may hold them, one running back: node 2 follows node 3 as that one stands then.
    TArcMatrix arcs{};
    arcs[1][3] = 1;
    arcs[3][2] = 1;
    // Levels are set in order of node number. Node 3 still has level 0 when node 2 is reached, so
    // node 2 gets 0 + 1 = 1; node 3 then follows node 1 and gets 2. BuildGraph accepts the
    // backward arc, while the file reader refuses one.
    const TTaskGraph back = BuildGraph(3, arcs, {});
    EXPECT_EQ(back.Nodes[2].Level, 1);
    EXPECT_EQ(back.Nodes[3].Level, 2);
}

TEST(TaskFile, FanOutOfThirtyNodes) {
    std::string text = "30\r\n0";
    for (int j = 2; j <= 30; ++j)
        text += " 1";
    text += "\r\n";
    auto g = Parse(text);
    EXPECT_EQ(g->Nodes[1].SuccCount, 29);
    for (int k = 2; k <= 30; ++k)
        EXPECT_EQ(g->Nodes[k].PredCount, 1);
    // The successor list starts at index 1 and is in node order, so its 29th and last entry is
    // node 30.
    EXPECT_EQ(g->Nodes[1].Succs[30 - 1], 30);
}

// Loads a file and returns the text of the error, checking on the way that the error carries the
// same path. When loading succeeds it returns "read", which matches no expected message, so the
// comparison in the test fails.
std::string ReadError(const std::string& path) {
    try {
        LoadTaskFile(path);
    } catch (const TaskFileError& error) {
        EXPECT_EQ(error.FileName, path);
        return error.what();
    }
    return "read";
}

TEST(TaskFile, ErrorsSayWhatHappenedAndNameTheFile) {
    TTempFolder folder;
    const std::string missing = (folder.Path / "missing.dat").string();
    EXPECT_EQ(ReadError(missing), "Не удалось открыть файл задачи: файл не найден: " + missing);
    EXPECT_EQ(ReadError(folder.Path.string()),
              "Не удалось открыть файл задачи: это не обычный файл: " + folder.Path.string());
    // A message is the reason, a colon and the path. The arcs 3 to 1 and 2 to 2 are both refused,
    // as an arc must lead to a higher number. The UTF-16 text is given its length of 4, since a
    // string built from a bare literal would end at the zero byte.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"3\r\n0 1 0\r\n0 0 1\r\n1 0 0\r\n1 1 1\r\n",
         "Дуга из узла 3 в узел 1 не ведёт к узлу с большим номером"},
        {"2\r\n0 1\r\n0 5\r\n1 1\r\n", "Дуга из узла 2 в узел 2 не ведёт к узлу с большим номером"},
        {"\xEF\xBB\xBF"
         "1\r\n0\r\n4\r\n",
         "Файл задачи записан в UTF-8 с меткой порядка байтов (BOM); "
         "сохраните его как обычный текст без метки"},
        {std::string("\xFF\xFE"
                     "1\0",
                     4),
         "Файл задачи записан в UTF-16; сохраните его как обычный текст (ASCII)"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.WriteRaw("bad.dat", c.text);
        EXPECT_EQ(ReadError(path), std::string(c.reason) + ": " + path) << c.reason;
    }
    const auto file = folder.Write("ok.dat", {"1", "0", "4"});
    EXPECT_EQ(LoadTaskFile(file)->Nodes[1].Time, 4);
}

TEST(TaskFile, ABigFileIsReadOnlyAsFarAsTheLinesItUses) {
    TTempFolder folder;
    // Beyond the limit of what is held in memory, but its task ends in the first lines.
    std::string text = "2\r\n0 1\r\n0 0\r\n3 4\r\n";
    const std::string filler(1 << 20, '9');
    std::ofstream out(folder.Path / "big.dat", std::ios::binary);
    out << text;
    // 65 blocks of 1 MiB follow the line of times, so loading succeeds only if the reader stops
    // once it has the lines it needs.
    for (int k = 0; k < 65; ++k)
        out << filler;
    // Closing writes out what is still buffered, so the file is complete before it is loaded.
    out.close();
    const auto graph = LoadTaskFile((folder.Path / "big.dat").string());
    EXPECT_EQ(graph->NodeCount, 2);
    EXPECT_EQ(graph->Nodes[2].Time, 4);
    // A line that goes on past the limit is still refused.
    std::ofstream(folder.Path / "long.dat", std::ios::binary) << "2\r\n" << std::string(65 << 20, '0');
    EXPECT_NE(ReadError((folder.Path / "long.dat").string()).find("слишком велик"), std::string::npos);
}

TEST(TaskFile, TaskNameIsThePartAfterTheLastSlashOfEitherKind) {
    EXPECT_EQ(ExtractTaskName("C:\\Grafs\\F1.dat"), "F1.dat");
    EXPECT_EQ(ExtractTaskName("/home/student/Grafs/F2.dat"), "F2.dat");
    // With both kinds in one path the later one counts; splitting at the forward slash alone would
    // leave "b\c.dat".
    EXPECT_EQ(ExtractTaskName("a/b\\c.dat"), "c.dat");
    EXPECT_EQ(ExtractTaskName("F3.dat"), "F3.dat");
}
