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

void ExpectOneErrorLine(const TCliResult& result) {
    EXPECT_EQ(result.Exit, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
    EXPECT_TRUE(result.Err.size() > 1 && result.Err.back() == '\n') << result.Err;
}

} // namespace

TEST_P(CliHostileFile, GivesResultsOrExitsWithOneAndOneErrorLine) {
    const THostileCase& c = GetParam();
    const std::string path = Folder.File(HostileFileName(c));
    c.Make(path);
    if (IsUnreadableCase(c) && std::ifstream(path).is_open())
        GTEST_SKIP() << "permissions do not bind for this user (root)";

    const TCliResult run = RunCli({"run", "--cpus", "2", "--buses", "1", "--strategy", "0", path});
    const bool completes =
        c.Run == THostileRun::Completes || (c.Run == THostileRun::CompletesOrRunError && run.Exit == 0);
    {
        SCOPED_TRACE("run");
        if (completes) {
            EXPECT_EQ(run.Exit, 0) << run.Err;
            EXPECT_NE(run.Out, "");
            EXPECT_EQ(run.Err, "");
        } else {
            ExpectOneErrorLine(run);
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
            ExpectOneErrorLine(graph);
        } else {
            EXPECT_EQ(graph.Exit, 0) << graph.Err;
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
