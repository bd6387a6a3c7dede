// Speedup and efficiency in the run reports: the one-processor time over the solution time.
#include "RunCli.h"

#include <gtest/gtest.h>

#include <cstdio>

using nlohmann::json;

namespace {

// Checks speedup and efficiency in the JSON against the run's own times, then the text report of
// the same command against the same figures. Speedup is the sum of the tasks' max_time over
// total_time, and efficiency is that speedup over the number of processors. An empty figure in a
// case means that no number is fixed and the expected text is worked out from the JSON. A run of
// length 0 has neither figure: null in the JSON, a dash in the text.
struct TFigureCase {
    std::vector<std::string> Args;
    std::string Speedup;
    std::string Efficiency;
};

// Rounds as the report does: 65 / 48 = 1.354 gives 1.35, and a third of it, 0.451, gives 0.45.
std::string TwoDecimals(double Value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", Value);
    return text;
}

} // namespace

TEST(CliFigures, JsonAndReportAgreeWithTheRunTimes) {
    const std::vector<TFigureCase> cases = {
        // One processor: as fast as one processor.
        {{"--cpus", "1", "--buses", "1", "--strategy", "0", Fixture("two.dat")}, "1.00", "1.00"},
        // 65 ticks of work done in 48 on three processors.
        {{"--cpus", "3", "--buses", "1", "--strategy", "1", "--priorities", "2,1", Fixture("two.dat"),
          Fixture("three.dat")},
         "1.35",
         "0.45"},
        {{"--cpus", "4", "--buses", "2", "--strategy", "3", Example("forkjoin.dat"), Example("tree.dat")},
         "",
         ""},
    };
    for (const TFigureCase& c : cases) {
        std::vector<std::string> args{"run"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        json run = RunCliJson(args);
        int oneProcessor = 0;
        for (const json& task : run["tasks"])
            oneProcessor += task["max_time"].get<int>();
        // The cast keeps the fraction: in whole numbers 65 / 48 would be 1.
        const double speedup = double(oneProcessor) / run["total_time"].get<int>();
        // Reading a null as a double throws, so the type is checked first.
        ASSERT_TRUE(run["speedup"].is_number()) << run.dump();
        EXPECT_DOUBLE_EQ(run["speedup"].get<double>(), speedup);
        EXPECT_DOUBLE_EQ(run["efficiency"].get<double>(), speedup / run["cpus"].get<int>());

        TCliResult text = RunCli(args);
        ASSERT_EQ(text.Exit, 0) << text.Err;
        const std::string speedupText = c.Speedup.empty() ? TwoDecimals(speedup) : c.Speedup;
        const std::string efficiencyText =
            c.Efficiency.empty() ? TwoDecimals(speedup / run["cpus"].get<int>()) : c.Efficiency;
        // The line ends on both sides force a match with the whole line, so 1.35 would not be
        // found in 1.354.
        EXPECT_NE(text.Out.find("\nУскорение : " + speedupText + "\n"), std::string::npos) << text.Out;
        EXPECT_NE(text.Out.find("\nЭффективность : " + efficiencyText + "\n"), std::string::npos) << text.Out;
    }
}

TEST(CliFigures, RunThatTookNoTimeHasNoFigures) {
    // One node of time 0: the run ends at tick 0 and nothing can be divided by it.
    const std::vector<std::string> args{"run", "--cpus",     "2", "--buses",
                                        "1",   "--strategy", "0", Fixture("instant.dat")};
    json run = RunCliJson(args);
    EXPECT_EQ(run["total_time"], 0);
    EXPECT_TRUE(run["speedup"].is_null());
    EXPECT_TRUE(run["efficiency"].is_null());
    TCliResult text = RunCli(args);
    ASSERT_EQ(text.Exit, 0) << text.Err;
    EXPECT_NE(text.Out.find("\nУскорение : -\nЭффективность : -\n"), std::string::npos) << text.Out;
}
