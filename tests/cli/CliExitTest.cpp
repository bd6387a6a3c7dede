// Exit statuses of mvs-cli: usage errors, unreadable or rejected files and failed runs.
#include "RunCli.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives the tool wrong, borderline and failing input and checks the exit status together with what
// reaches each output stream. A command line the tool cannot accept gives 2 and two lines of
// error, a file or run that fails gives 1 and a single line, and success gives 0. The broad tests
// walk a table of argument lists through RunCli; those that need a full device or a process limit
// build a shell command and decode its status themselves. Range limits appear twice, refused in
// the first table and accepted in the second, so a changed range has to be changed in both.
struct TExitCase {
    const char* Label;
    std::vector<std::string> Args;
};

// Counts line ends, so text after the last one does not add a line. The test of failed runs
// therefore also checks that the last character is a line end.
size_t Lines(const std::string& Text) {
    return std::count(Text.begin(), Text.end(), '\n');
}

} // namespace

TEST(CliExit, UsageErrorsExitWithTwoAndNameTheProblemOnOneLine) {
    const std::string two = Fixture("two.dat");
    const std::string three = Fixture("three.dat");
    struct TUsageCase {
        const char* Label;
        std::vector<std::string> Args;
        std::string Named; // what the line must name
    };
    // Refused numbers stand one step outside their range: processors go from 1 to 20, so 0 and 21
    // fail; buses from 0 to 20, so -1 and 21 fail; strategies end at 3, criteria at 2, and the
    // required time lies from 1 to 65000. Priorities must be a permutation of the slots in use:
    // two files allow 1,2 and 2,1, while 1,1 repeats, 1 is short, 1,2,3 is long and 0,1 starts too
    // low. Processors 0 comes with buses 0, which is allowed, so the message has to name --cpus.
    const std::vector<TUsageCase> cases = {
        {"no arguments", {}, "subcommand"},
        {"unknown subcommand", {"simulate", two}, "simulate"},
        {"a flag before the subcommand", {"--json", "graph", two}, "--json"},
        {"unknown flag", {"run", "--cpus", "1", "--buses", "1", "--strategy", "0", "--fast", two}, "--fast"},
        {"flag of another subcommand", {"graph", "--cpus", "2", two}, "--cpus"},
        {"processors 0", {"run", "--cpus", "0", "--buses", "0", "--strategy", "0", two}, "--cpus"},
        {"processors 21", {"run", "--cpus", "21", "--buses", "1", "--strategy", "0", two}, "--cpus"},
        {"buses 21", {"run", "--cpus", "2", "--buses", "21", "--strategy", "0", two}, "--buses"},
        {"negative buses", {"run", "--cpus", "2", "--buses", "-1", "--strategy", "0", two}, "--buses"},
        {"strategy 4", {"run", "--cpus", "2", "--buses", "1", "--strategy", "4", two}, "--strategy"},
        {"not a number", {"run", "--cpus", "2x", "--buses", "1", "--strategy", "0", two}, "--cpus"},
        // Forms that a C library's number reading takes and the tool does not.
        {"hexadecimal", {"run", "--cpus", "0x2", "--buses", "1", "--strategy", "0", two}, "--cpus"},
        {"a plus sign", {"run", "--cpus", "+2", "--buses", "1", "--strategy", "0", two}, "--cpus"},
        {"a leading blank", {"run", "--cpus", " 2", "--buses", "1", "--strategy", "0", two}, "--cpus"},
        {"true for 1", {"run", "--cpus", "true", "--buses", "1", "--strategy", "0", two}, "--cpus"},
        {"flag without value", {"run", "--buses", "1", "--strategy", "0", two, "--cpus"}, "--cpus"},
        {"flag given twice",
         {"run", "--cpus", "2", "--cpus", "3", "--buses", "1", "--strategy", "0", two},
         "--cpus"},
        {"missing processors", {"run", "--buses", "1", "--strategy", "0", two}, "--cpus"},
        {"priorities repeat a slot",
         {"run", "--cpus", "2", "--buses", "1", "--strategy", "0", "--priorities", "1,1", two, three},
         "--priorities"},
        {"priorities too few",
         {"run", "--cpus", "2", "--buses", "1", "--strategy", "0", "--priorities", "1", two, three},
         "--priorities"},
        {"priorities too many",
         {"run", "--cpus", "2", "--buses", "1", "--strategy", "0", "--priorities", "1,2,3", two, three},
         "--priorities"},
        {"priorities from 0",
         {"run", "--cpus", "2", "--buses", "1", "--strategy", "0", "--priorities", "0,1", two, three},
         "--priorities"},
        {"priorities not numbers",
         {"run", "--cpus", "2", "--buses", "1", "--strategy", "0", "--priorities", "a,b", two, three},
         "--priorities"},
        {"priorities beyond the files in use",
         {"run", "--cpus", "1", "--buses", "1", "--strategy", "0", "--priorities", "2", two},
         "--priorities"},
        {"unknown language", {"--lang", "de", "graph", two}, "--lang"},
        {"language without value", {"graph", two, "--lang"}, "--lang"},
        {"language given twice", {"--lang", "en", "graph", "--lang=ru", two}, "--lang"},
        {"run without files", {"run", "--cpus", "1", "--buses", "1", "--strategy", "0"}, "task file"},
        {"graph without file", {"graph"}, "task file"},
        {"graph of two files", {"graph", two, three}, "task file"},
        {"sweep without strategy", {"sweep", two}, "--strategy"},
        {"sweep without files", {"sweep", "--strategy", "1"}, "task file"},
        {"required time 0", {"optimize", "--time", "0", "--criterion", "0", two}, "--time"},
        {"required time 65001", {"optimize", "--time", "65001", "--criterion", "0", two}, "--time"},
        {"criterion 3", {"optimize", "--time", "100", "--criterion", "3", two}, "--criterion"},
        {"optimize without criterion", {"optimize", "--time", "100", two}, "--criterion"},
    };
    for (const TUsageCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TCliResult result = RunCli(c.Args);
        EXPECT_EQ(result.Exit, 2);
        // A script that reads standard output must not take an error text for a result.
        EXPECT_EQ(result.Out, "");
        // The problem, then where to read more.
        ASSERT_EQ(Lines(result.Err), 2u) << result.Err;
        // The first line alone, so that the name has to stand in the problem itself and not in the
        // pointer to the help.
        const std::string problem = result.Err.substr(0, result.Err.find('\n'));
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(problem.rfind("mvs-cli: ", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.Named), std::string::npos) << problem;
        // The search begins where the first line ends, so a --help inside the problem does not
        // count.
        EXPECT_NE(result.Err.find("--help", problem.size()), std::string::npos) << result.Err;
    }
}

TEST(CliExit, ValuesAtTheEdgesOfTheirRangesAreAccepted) {
    const std::string one = Fixture("one.dat");
    // The accepted side of the limits above, and the freer ways to write a command: flags after
    // the files, a value after =, files after -- and a repeated --json, although a repeated --cpus
    // is refused. Zero buses is a valid value in itself: the run of one.dat succeeds with it,
    // while two.dat fails without a bus in the test of failed runs.
    const std::vector<TExitCase> cases = {
        {"20 processors and 20 buses", {"run", "--cpus", "20", "--buses", "20", "--strategy", "3", one}},
        {"no buses", {"run", "--cpus", "1", "--buses", "0", "--strategy", "0", one}},
        {"flags after the files, value after '='", {"run", one, "--strategy=2", "--cpus=1", "--buses=1"}},
        {"files after '--'", {"run", "--cpus", "1", "--buses", "1", "--strategy", "0", "--", one}},
        {"--json twice", {"graph", "--json", one, "--json"}},
        {"required time 65000", {"optimize", "--time", "65000", "--criterion", "2", one}},
        {"required time 1", {"optimize", "--time", "1", "--criterion", "0", one}},
        {"help", {"--help"}},
    };
    for (const TExitCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TCliResult result = RunCli(c.Args);
        EXPECT_EQ(result.Exit, 0) << result.Err;
        EXPECT_NE(result.Out, "");
    }
}

TEST(CliExit, NumbersAreDecimalEvenWithLeadingZeros) {
    // Taking the base from the prefix, as strtol does with base 0, would turn 010 into 8 and stop
    // before the 8 of 08. The values are read back from the JSON report, which shows what the run
    // was given after parsing.
    nlohmann::json run =
        RunCliJson({"run", "--cpus", "010", "--buses", "08", "--strategy", "03", Fixture("one.dat")});
    EXPECT_EQ(run["cpus"], 10);
    EXPECT_EQ(run["buses"], 8);
    EXPECT_EQ(run["strategy"], 3);
}

TEST(CliExit, UnreadableFilesAndFailedRunsExitWithOneAndOneLineOnStandardError) {
    const std::string missing = Fixture("missing.dat");
    const std::string zero = Fixture("zero.dat");
    const std::string two = Fixture("two.dat");
    struct TFailCase {
        const char* Label;
        std::vector<std::string> Args;
        std::string Named; // the file the message must name; empty when the run itself fails
    };
    // These command lines are well formed, so the status has to be 1 and not 2. Where two files
    // are given, the message must name the second, the one that is missing. The case with an arc
    // and no bus fails in the run itself: there is no file to blame, so Named stays empty and the
    // name check is left out.
    const std::vector<TFailCase> cases = {
        {"graph of a missing file", {"graph", missing}, missing},
        {"graph of a file with 0 nodes", {"graph", zero}, zero},
        {"graph of a folder", {"graph", MVS_CLI_DATA}, MVS_CLI_DATA},
        {"run with a missing second file",
         {"run", "--cpus", "1", "--buses", "1", "--strategy", "0", two, missing},
         missing},
        {"run of a file with 0 nodes", {"run", "--cpus", "1", "--buses", "1", "--strategy", "0", zero}, zero},
        {"readable run of a missing file",
         {"run", "--cpus", "1", "--buses", "1", "--strategy", "0", missing},
         missing},
        {"sweep of a missing file", {"sweep", "--strategy", "0", missing}, missing},
        {"optimize of a file with 0 nodes", {"optimize", "--time", "100", "--criterion", "1", zero}, zero},
        {"an arc and no bus", {"run", "--cpus", "1", "--buses", "0", "--strategy", "0", two}, ""},
        {"graph past the clock", {"graph", Fixture("overflow.dat")}, Fixture("overflow.dat")},
    };
    for (const TFailCase& c : cases) {
        // Asking for JSON must not change how a failure is told: still one line on standard error
        // and nothing on standard output.
        for (bool json : {false, true}) {
            SCOPED_TRACE(std::string(c.Label) + (json ? " --json" : ""));
            std::vector<std::string> args = c.Args;
            // Goes in after the subcommand, since --json before it is a usage error and would give
            // 2.
            if (json)
                args.insert(args.begin() + 1, "--json");
            TCliResult result = RunCli(args);
            EXPECT_EQ(result.Exit, 1);
            EXPECT_EQ(result.Out, "");
            EXPECT_EQ(Lines(result.Err), 1u) << result.Err;
            // Together with the count of one, this makes the message a single finished line.
            EXPECT_EQ(result.Err.back(), '\n');
            if (!c.Named.empty()) {
                EXPECT_NE(result.Err.find(c.Named), std::string::npos) << result.Err;
            }
        }
    }
}

TEST(CliExit, TaskNamesThatAreNotUtf8StillGiveValidJson) {
    const TTempFolder folder;
    const std::string file = folder.File("\xcc\xc2\xd1.dat"); // "МВС" in Windows-1251
    // The content is a copy of a file that other tests run without trouble, so a failure here
    // comes from the name alone.
    std::filesystem::copy_file(Fixture("two.dat"), file);
    TCliResult result = RunCli({"run", "--json", "--cpus", "1", "--buses", "1", "--strategy", "0", file});
    EXPECT_EQ(result.Exit, 0) << result.Err;
    // With exceptions off, bad JSON comes back as a discarded value, which the next check reports
    // along with the text instead of the test ending in a throw.
    nlohmann::json run = nlohmann::json::parse(result.Out, nullptr, false);
    ASSERT_FALSE(run.is_discarded()) << result.Out;
    // Each byte that is not UTF-8 becomes U+FFFD.
    EXPECT_EQ(run["tasks"][0]["name"], "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.dat");
}

TEST(CliExit, StandardOutputThatCannotBeWrittenIsAFailureThatSaysSo) {
    const TTempFolder folder;
    const std::string err = folder.File("full.err");
    // On Linux each write to /dev/full fails with ENOSPC, as on a full disk. The error text goes
    // to a file of its own, since standard output is the stream that fails, and the quotes keep
    // the shell from splitting the paths.
    const std::string command =
        std::string(MVS_CLI) + " graph '" + Example("F1.dat") + "' > /dev/full 2> '" + err + "'";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code, and WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(err);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared whole: the system's reason has to close the line, and nothing else may be printed.
    EXPECT_EQ(text, "mvs-cli: не удалось записать стандартный вывод: No space left on device\n");
}

// With the process limit reached, the studies go on with the threads they could make: the calling one at
// least, and the answer is the one of any thread count.
TEST(CliExit, StudiesGoOnWhenNoMoreThreadsCanBeMade) {
    // Changing the user takes root, and the user has to change because Linux does not hold root to
    // the process limit. Where this cannot be set up the test is skipped, so that it does not
    // count as passed.
    if (geteuid() != 0 || std::system("command -v setpriv prlimit > /dev/null") != 0)
        GTEST_SKIP()
            << "needs root, setpriv and prlimit to run the tool as another user under a process limit";
    // The shell opens both files for the redirection before it starts setpriv, so the other user
    // needs no right to create them.
    const auto dir = std::filesystem::temp_directory_path();
    const std::string out = (dir / "mvs-cli-nproc.out").string();
    const std::string err = (dir / "mvs-cli-nproc.err").string();
    // The first list spells out its type, and the element type for the whole loop is deduced from
    // it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"sweep", "--strategy", "0"},
                                                 {"optimize", "--time", "100", "--criterion", "0"},
                                                 {"compare", "--cpus", "4", "--buses", "2"}}) {
        // The arguments are plain words, so they can go into the shell command unquoted. The limit
        // counts a user's threads as well as processes, and the tool's first thread already uses
        // up the 1 allowed, so the 8 jobs asked for cannot get threads of their own. Options
        // already in ASAN_OPTIONS are kept, with the new one added after a colon.
        std::string line;
        for (const std::string& arg : args)
            line += " " + arg;
        // A sanitized tool's leak check needs a thread of its own, which the limit refuses as well.
        const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                                    "setpriv --reuid=65534 --regid=65534 --clear-groups prlimit --nproc=1 " +
                                    std::string(MVS_CLI) + line + " --jobs 8 '" + Example("F1.dat") +
                                    "' > '" + out + "' 2> '" + err + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << line;
        // Opened only after the command has ended, so both files are complete; the next study
        // overwrites them.
        std::ifstream errIn(err), outIn(out);
        const std::string errors((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
        const std::string report((std::istreambuf_iterator<char>(outIn)), std::istreambuf_iterator<char>());
        // Being refused a thread must not turn into a failed study. The tool's own error text is
        // added to the message to show what went wrong.
        EXPECT_EQ(WEXITSTATUS(status), 0) << line << ": " << errors;
        std::vector<std::string> alone = args;
        // The same study with one job and no limit set here serves as the reference. The reports
        // must match byte for byte, so nothing in them may depend on the number of threads asked
        // for or obtained.
        alone.insert(alone.end(), {"--jobs", "1", Example("F1.dat")});
        EXPECT_EQ(report, RunCli(alone).Out) << line;
    }
    std::filesystem::remove(out);
    std::filesystem::remove(err);
}
