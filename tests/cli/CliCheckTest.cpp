// mvs-cli check: every place where the lenient reading changed what a line says, and the warning lines of
// graph and run.
#include "RunCli.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// Writes small task files with known slips, runs the tool on them and compares exit status, remark
// lines and warnings with the expected ones. The table feeds the first test, which looks at the
// place and words of each remark. The later tests cover many files at once, the single warning
// line that graph and run give in place of the full list, and the help. The tests share only
// constants, so they can run in any order.
struct TCheckCase {
    const char* Label;
    std::string Text;
    int Exit;
    // The remark lines, each "FILE:LINE:COLUMN: " and a part of its words.
    std::vector<std::pair<std::string, std::string>> Remarks;
};

const std::string Rows = "3\r\n0 2 3\r\n0 0 1\r\n0 0 0\r\n";

// Columns count from 1, and a remark on missing numbers points just past the end of the line: "10
// 20" has 5 characters, hence 5:6. In the double blank row the second blank, at column 3, is read
// as a 0; that moves the 2 and the 3 one place on, and the 3 at column 6 is left over as a fourth
// number.
const std::vector<TCheckCase> CheckCases = {
    {"clean file", Rows + "10 20 5\r\n", 0, {}},
    {"double blank",
     "3\r\n0  2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n",
     3,
     {{":2:3: ", "лишний пробел прочитан как число 0"}, {":2:6: ", "не прочитано"}}},
    {"missing time", Rows + "10 20\r\n", 3, {{":5:6: ", "времён в строке 2 вместо 3"}}},
    {"a letter", Rows + "10 b 5\r\n", 3, {{":5:4: ", "«b» не число: прочитано как 0"}}},
    {"short row", "3\r\n0 2\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n", 3, {{":2:4: ", "чисел в строке 2 вместо 3"}}},
    {"no time line", Rows, 3, {{":5:1: ", "строки времён нет"}}},
};

// Text after the last line end is not returned but fails the check below, so an unfinished remark
// cannot go unseen. Empty text gives no lines and passes, as the clean case needs.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line has no end";
    return lines;
}

} // namespace

TEST(CliCheck, ListsEachSlipWithItsPlaceAndExitsWithThreeOrZeroWhenClean) {
    const TTempFolder folder;
    for (const TCheckCase& c : CheckCases) {
        SCOPED_TRACE(c.Label);
        const std::string file = folder.File("slip.dat");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the tool opens it. Each case overwrites the file of the one before.
        std::ofstream(file, std::ios::binary) << c.Text;
        const TCliResult result = RunCli({"check", file});
        EXPECT_EQ(result.Exit, c.Exit) << result.Err;
        EXPECT_EQ(result.Err, "");
        const std::vector<std::string> lines = SplitLines(result.Out);
        // The loop below indexes Remarks by line number, so the counts have to agree first.
        ASSERT_EQ(lines.size(), c.Remarks.size()) << result.Out;
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_TRUE(lines[k].starts_with(file + c.Remarks[k].first)) << lines[k];
            EXPECT_NE(lines[k].find(c.Remarks[k].second), std::string::npos) << lines[k];
        }
    }
}

TEST(CliCheck, ChecksEveryFileGivenAndSaysWhichCannotBeRead) {
    const TTempFolder folder;
    std::vector<std::string> files;
    // More files than a run takes: check reads every one.
    for (int k = 0; k < 10; ++k) {
        files.push_back(folder.File("task" + std::to_string(k) + ".dat"));
        // Only the last file lacks a time, so output that starts with its name also shows that the
        // nine clean files before it print nothing.
        std::ofstream(files.back(), std::ios::binary) << Rows << (k == 9 ? "10 20\r\n" : "10 20 5\r\n");
    }
    std::vector<std::string> args = {"check"};
    args.insert(args.end(), files.begin(), files.end());
    TCliResult result = RunCli(args);
    EXPECT_EQ(result.Exit, 3);
    EXPECT_TRUE(result.Out.starts_with(files[9] + ":5:6: ")) << result.Out;

    // A file that cannot be read outweighs remarks: exit 1, its message on standard error, the others listed.
    args.push_back(folder.File("missing.dat"));
    result = RunCli(args);
    EXPECT_EQ(result.Exit, 1);
    EXPECT_TRUE(result.Out.starts_with(files[9] + ":5:6: ")) << result.Out;
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
    EXPECT_NE(result.Err.find(folder.File("missing.dat")), std::string::npos) << result.Err;

    // English words, the same places.
    result = RunCli({"--lang", "en", "check", files[9]});
    // Compared whole, so the one slip has to give exactly one line.
    EXPECT_EQ(result.Out, files[9] +
                              ":5:6: the line holds 2 times instead of 3: the missing times are read as 0; "
                              "probably numbers were left out\n");
    EXPECT_EQ(RunCli({"check", Example("F1.dat"), Example("graph30.dat")}).Exit, 0);
}

TEST(CliCheck, GraphAndRunWarnOnceForEachFileWithRemarks) {
    const TTempFolder folder;
    const std::string slip = folder.File("slip.dat");
    const std::string shifted = folder.File("shifted.dat");
    const std::string clean = folder.File("clean.dat");
    std::ofstream(slip, std::ios::binary) << Rows << "10 20\r\n";
    // The double blank loses arc 1 -> 2, and the run then fails: the warning says why.
    std::ofstream(shifted, std::ios::binary) << "3\r\n0  2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n";
    std::ofstream(clean, std::ios::binary) << Rows << "10 20 5\r\n";
    // The line expected in the default language; count is the number of remarks that check would
    // list for the file.
    auto warning = [](const std::string& file, int count) {
        return "mvs-cli: файл " + file + " прочитан с замечаниями (" + std::to_string(count) +
               "): их покажет mvs-cli check " + file + "\n";
    };

    // Remarks that make check exit with 3 leave graph's status at 0. The 2 are those of the double
    // blank row in CheckCases.
    const TCliResult graph = RunCli({"graph", shifted});
    EXPECT_EQ(graph.Exit, 0);
    EXPECT_EQ(graph.Err, warning(shifted, 2));

    // slip is given twice and warned about twice: the warning belongs to the argument, not to the
    // distinct path. The clean file adds none.
    const TCliResult run =
        RunCli({"run", "--cpus", "2", "--buses", "1", "--strategy", "0", clean, slip, slip});
    EXPECT_EQ(run.Exit, 0);
    EXPECT_EQ(run.Err, warning(slip, 1) + warning(slip, 1));
    EXPECT_NE(run.Out, "");

    const TCliResult failed = RunCli({"run", "--cpus", "2", "--buses", "1", "--strategy", "0", shifted});
    EXPECT_EQ(failed.Exit, 1);
    EXPECT_EQ(failed.Out, "");
    // The warning has to come first, and the count of two line ends leaves room for just one more
    // line, the failure itself.
    EXPECT_TRUE(failed.Err.starts_with(warning(shifted, 2))) << failed.Err;
    EXPECT_EQ(std::count(failed.Err.begin(), failed.Err.end(), '\n'), 2) << failed.Err;

    EXPECT_EQ(RunCli({"graph", clean}).Err, "");
    // With --json the warning still goes to standard error, in the chosen language.
    EXPECT_EQ(RunCli({"--lang", "en", "graph", "--json", slip}).Err,
              "mvs-cli: " + slip + " was read with remarks (1): mvs-cli check " + slip + " lists them\n");
}

TEST(CliCheck, HasItsHelp) {
    const TCliResult help = RunCli({"check", "--help"});
    EXPECT_EQ(help.Exit, 0);
    EXPECT_NE(help.Out.find("lenient reading"), std::string::npos) << help.Out;
    EXPECT_NE(help.Out.find("3 when there are remarks"), std::string::npos) << help.Out;
    EXPECT_NE(RunCli({"--help"}).Out.find("check"), std::string::npos);
    // No file at all is a usage error, kept apart from 1 and 3, which speak about the files.
    EXPECT_EQ(RunCli({"check"}).Exit, 2);
}
