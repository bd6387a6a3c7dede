// Malformed and hostile task files through mvs-cli: results, or exit status 1 with one line on standard
// error.
#include "../HostileFiles.h"
#include "RunCli.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CliHostileFile : public ::testing::TestWithParam<THostileCase> {
  protected:
    const TTempFolder Folder;
};

// Graph and run warn first of a file read with remarks: Warning is that line, or empty.
void ExpectOneErrorLine(const TCliResult& result, const std::string& Warning = "") {
    EXPECT_EQ(result.Exit, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_TRUE(result.Err.starts_with(Warning)) << result.Err;
    const std::string error = result.Err.substr(std::min(Warning.size(), result.Err.size()));
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << result.Err;
    EXPECT_TRUE(error.size() > 1 && error.back() == '\n') << result.Err;
}

// The warning of graph and run for a file with Count remarks.
std::string RemarksWarning(const std::string& path, size_t Count) {
    return Count == 0 ? ""
                      : "mvs-cli: файл " + path + " прочитан с замечаниями (" + std::to_string(Count) +
                            "): их покажет mvs-cli check " + path + "\n";
}

} // namespace

TEST_P(CliHostileFile, GivesResultsOrExitsWithOneAndOneErrorLine) {
    const THostileCase& c = GetParam();
    const std::string path = Folder.File(HostileFileName(c));
    c.Make(path);
    if (IsUnreadableCase(c) && std::ifstream(path).is_open())
        GTEST_SKIP() << "permissions do not bind for this user (root)";

    // check refuses what the reader refuses, and lists a remark for each line of its standard output.
    const TCliResult check = RunCli({"check", path});
    EXPECT_EQ(check.Exit, c.Read == THostileRead::FileError ? 1 : check.Out.empty() ? 0 : 3) << check.Err;
    const std::string warning =
        RemarksWarning(path, static_cast<size_t>(std::count(check.Out.begin(), check.Out.end(), '\n')));

    const TCliResult run = RunCli({"run", "--cpus", "2", "--buses", "1", "--strategy", "0", path});
    const bool completes =
        c.Run == THostileRun::Completes || (c.Run == THostileRun::CompletesOrRunError && run.Exit == 0);
    {
        SCOPED_TRACE("run");
        if (completes) {
            EXPECT_EQ(run.Exit, 0) << run.Err;
            EXPECT_NE(run.Out, "");
            EXPECT_EQ(run.Err, warning);
        } else {
            ExpectOneErrorLine(run, warning);
        }
        if (c.Run == THostileRun::FileError) {
            EXPECT_NE(run.Err.find(path), std::string::npos) << run.Err;
        }
    }
    {
        // The graph is analysed without a run, so only a rejected file fails it.
        SCOPED_TRACE("graph");
        const TCliResult graph = RunCli({"graph", "--json", path});
        if (c.Run == THostileRun::FileError) {
            ExpectOneErrorLine(graph, warning);
        } else {
            EXPECT_EQ(graph.Exit, 0) << graph.Err;
            EXPECT_EQ(graph.Err, warning);
        }
    }
    // A sweep and a search stop at the first failing run; a file that completes would be read hundreds of
    // times, which says nothing new. A run past the clock is a result of theirs, not a failure.
    if (!completes && !c.PastTheClock)
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"sweep", "--strategy", "3", path},
              std::vector<std::string>{"optimize", "--time", "100", "--criterion", "0", path}}) {
            SCOPED_TRACE(args.front());
            ExpectOneErrorLine(RunCli(args));
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, CliHostileFile, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.Name); });
