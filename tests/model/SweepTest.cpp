// The sweep over processor and bus counts and the optimal configuration search.
#include "Sweep.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace mvs;

namespace {

// Checks two ways of trying a task set on many machines: the sweep, which times it over a grid of
// processor and bus counts, and the search, which picks a configuration and strategy by a
// criterion within a required time. The fixture writes small task files to a temporary folder,
// Tasks turns files into a task set, and Run simulates a single configuration directly, giving a
// figure to hold the results against. The tasks are small enough that the expected times can be
// worked out by hand. Further tests stop the work halfway through the progress callback or a stop
// token, and compare one thread with many.
class Sweep : public ::testing::Test {
  protected:
    // Must stay declared before the file names below: members are initialised in declaration
    // order, and their initialisers already write into this folder.
    TTempFolder folder;
    // Node 1 feeds nodes 2 and 3, and both feed node 4. The longest chain is 2 + 9 + 1 = 12 ticks
    // before any transfer, so a required time of 5 can never be met.
    std::string fork = folder.Write("fork.dat", {"4", "0 1 1 0", "0 0 0 1", "0 0 0 1", "0 0 0 0", "2 9 9 1"});
    std::string single = folder.Write("one.dat", {"1", "0", "10"});
    // Two tasks without arcs: two processors run them side by side, a third has nothing to do, buses do not
    // matter.
    std::vector<std::string> pair{single, single};

    // Reads the files in the order given and keeps the first count tasks, so a test chooses its
    // tasks by their place in the list.
    static TTaskSet Tasks(const std::vector<std::string>& files, int count) {
        return FirstTasks(ReadTaskSet(files), count);
    }

    // Simulates one configuration without the sweep or the search, so its total time can serve as
    // a reference for both. The preliminary pass runs before the main pass, and the total is read
    // after both.
    static uint16_t Run(const std::vector<std::string>& files, int cpus, int buses, uint8_t strategy) {
        TTestSystem s(cpus, buses, files.size(), strategy, files);
        s.PreliminaryPass();
        s.MainPass();
        return s.TotalTime();
    }
};

} // namespace

TEST_F(Sweep, FillsEveryConfigurationAndKeepsTheFirstOfEqualBests) {
    int calls = 0;
    // The third callback argument is the number of configurations finished, so it has to rise by
    // exactly one with each report.
    const TSweepResult r =
        RunSweep(Tasks(pair, 2), StrategyMaxTime, [&](int, int, int done) { EXPECT_EQ(done, ++calls); });
    EXPECT_EQ(calls, 50);
    // On one processor the two tasks run one after the other, 10 + 10 = 20 ticks; from two
    // processors on they overlap and take 10.
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j)
            EXPECT_EQ(r.Times[i][j], i == 1 ? 20 : 10) << i << " x " << j;
    const TSweepResult f = RunSweep(Tasks({fork}, 1), StrategyMaxTime);
    // Times is indexed by processors first, then buses. Unequal numbers are used here, so swapped
    // indices would read a different configuration.
    EXPECT_EQ(f.Times[4][3], Run({fork}, 4, 3, StrategyMaxTime));
    // The tie has to exist before the checks below mean anything: with 2 x 1 and 3 x 1 equal, a
    // best of 2 processors shows that a later equal time does not replace an earlier one.
    ASSERT_EQ(r.Times[2][1], r.Times[3][1]);
    EXPECT_LT(r.Times[2][1], r.Times[1][1]);
    EXPECT_EQ(r.BestCPUs, 2);
    EXPECT_EQ(r.BestBuses, 1);
    EXPECT_EQ(r.BestTime, r.Times[2][1]);
}

TEST_F(Sweep, AFailingFileEndsTheSweepKeepingWhatWasFound) {
    TSweepResult partial;
    EXPECT_THROW(RunSweep(Tasks({(folder.Path / "gone.dat").string()}, 1), 0, {}, &partial), TaskFileError);
    // Zero processors together with a time of 65000 is how a result without a best configuration
    // reads.
    EXPECT_EQ(partial.BestCPUs, 0);
    EXPECT_EQ(partial.BestTime, 65000);
}

TEST_F(Sweep, SearchStepsAndConfigurationsFollowTheTaskCount) {
    int configurations = 0, lastStep = 0;
    // The callback returns true to let the search go on; returning false stops it.
    RunOptimalSearch(Tasks({single}, 1), 1000, CriterionMinCPUs, [&](const TSearchProgress& p) {
        ++configurations;
        lastStep = p.StepsDone;
        return true;
    });
    // Buses never outnumber processors here, so 1 to 13 processors give 1 + 2 + ... + 13 = 91
    // pairs, and four strategies make 364 configurations.
    EXPECT_EQ(configurations, 4 * 13 * 14 / 2);
    // Steps are coarser than configurations: 52 is 4 strategies times 13 processor counts, so
    // several reports carry the same StepsDone.
    EXPECT_EQ(lastStep, 52);
    EXPECT_EQ(SearchStepCount(1), 52);
    EXPECT_EQ(SearchStepCount(8), 80);
}

TEST_F(Sweep, FewestProcessorsTakesTheLastStrategyThatMeetsTheTime) {
    // One task of 10 ticks meets 1000 on the smallest machine under more than one strategy, so
    // only the rule for ties decides which strategy is returned.
    const TSearchResult r = RunOptimalSearch(Tasks({single}, 1), 1000, CriterionMinCPUs);
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.BestCPUCount, 1);
    EXPECT_EQ(r.BestBusCount, 1);
    EXPECT_EQ(r.BestStrategy, 3);
    EXPECT_EQ(r.BestTime, 10);
}

TEST_F(Sweep, ShortestTimeTakesTheFewestProcessorsAndBuses) {
    const TSearchResult r = RunOptimalSearch(Tasks(pair, 2), 1000, CriterionMinTime);
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.BestTime, 10);
    EXPECT_EQ(r.BestCPUCount, 2);
    EXPECT_EQ(r.BestBusCount, 1);
    // Every strategy reaches it on 2 x 1, so the one tried last wins.
    EXPECT_EQ(r.BestStrategy, 3);

    // The fork has no obvious best configuration, so the search is held against a plain run of all
    // 364 configurations. Only the time is compared, as several configurations may share it.
    const TSearchResult f = RunOptimalSearch(Tasks({fork}, 1), 1000, CriterionMinTime);
    // The largest 16-bit value, so the first run can only lower it or leave it equal.
    uint16_t least = 65535;
    for (int i = 1; i <= 13; ++i)
        for (int j = 1; j <= i; ++j)
            for (uint8_t s = 0; s < 4; ++s)
                least = std::min(least, Run({fork}, i, j, s));
    EXPECT_EQ(f.BestTime, least);
}

TEST_F(Sweep, HighestLoadAndUnreachableTimes) {
    // Both tasks on one processor keep it busy all the time; two processors are busy half the time.
    const TSearchResult load = RunOptimalSearch(Tasks(pair, 2), 1000, CriterionMaxLoad);
    ASSERT_TRUE(load.Found);
    EXPECT_DOUBLE_EQ(load.BestLoad, 100);
    EXPECT_EQ(load.BestCPUCount, 1);
    EXPECT_EQ(load.BestStrategy, 1); // equal loads later on do not replace the first
    // One processor needs 20 ticks and misses the limit of 15. On two, each runs a 10-tick task
    // for the whole 10 ticks, which is again a load of 100, so the required time alone moves the
    // answer from one processor to two.
    const TSearchResult within = RunOptimalSearch(Tasks(pair, 2), 15, CriterionMaxLoad);
    ASSERT_TRUE(within.Found);
    EXPECT_EQ(within.BestCPUCount, 2);
    EXPECT_DOUBLE_EQ(within.BestLoad, 100);

    // The fork's longest chain takes at least 12 ticks, so no hardware brings it down to 5.
    const TSearchResult none = RunOptimalSearch(Tasks({fork}, 1), 5, CriterionMinTime);
    EXPECT_FALSE(none.Found);
    const TSearchResult exact = RunOptimalSearch(Tasks({single}, 1), 10, CriterionMinTime);
    EXPECT_TRUE(exact.Found); // a time equal to the required time meets it
}

TEST_F(Sweep, AStoppedSearchOrSweepSaysSo) {
    for (int jobs : {1, 4}) {
        int calls = 0;
        // The callback answers true twice and false on the third call. The search must then end
        // without a fourth report, with four threads as well as with one.
        const TSearchResult r =
            RunOptimalSearch(Tasks({single}, 1), 1000, CriterionMinCPUs,
                             [&](const TSearchProgress&) { return ++calls < 3; }, {jobs, {}});
        EXPECT_EQ(calls, 3) << jobs; // nothing is reported after the stop
        EXPECT_TRUE(r.Cancelled);
        // A cancelled search reports nothing found, although the same search run to its end does
        // find a configuration.
        EXPECT_FALSE(r.Found);

        // Made anew for each thread count, because a stop once requested cannot be taken back and
        // would end the next sweep early.
        std::stop_source stop;
        int sweepCalls = 0;
        // The sweep's callback returns nothing, so stopping goes through the token. The request is
        // made inside the fifth report, and no sixth may follow, even if other threads have
        // already finished more configurations.
        const TSweepResult sweep = RunSweep(Tasks({fork}, 1), StrategyMaxTime,
                                            [&](int, int, int done) {
                                                ++sweepCalls;
                                                if (done == 5)
                                                    stop.request_stop();
                                            },
                                            nullptr, {jobs, stop.get_token()});
        EXPECT_TRUE(sweep.Cancelled);
        EXPECT_EQ(sweepCalls, 5);
    }
    // A search that meets no configuration is not a cancelled one.
    const TSearchResult none = RunOptimalSearch(Tasks({fork}, 1), 5, CriterionMinTime);
    EXPECT_FALSE(none.Found);
    EXPECT_FALSE(none.Cancelled);
}

// The threads change nothing: every tie falls as in the configurations' order.
TEST_F(Sweep, OneThreadAndManyGiveTheSameAnswers) {
    const std::vector<std::string> examples = {std::string(MVS_EXAMPLES) + "/F1.dat",
                                               std::string(MVS_EXAMPLES) + "/tree.dat",
                                               std::string(MVS_EXAMPLES) + "/diamond.dat", fork, single};
    // Counts take tasks from the front of the list: 1 is F1 alone, 3 adds the other two example
    // files, and 5 brings in the fork and the single node.
    for (int count : {1, 3, 5}) {
        const TTaskSet tasks = Tasks(examples, count);
        for (uint8_t strategy = 0; strategy < StrategyCount; ++strategy) {
            // The braces hold the number of threads and a stop token; an empty token can never be
            // stopped, so both sweeps run to the end.
            const TSweepResult one = RunSweep(tasks, strategy, {}, nullptr, {1, {}});
            const TSweepResult many = RunSweep(tasks, strategy, {}, nullptr, {16, {}});
            EXPECT_EQ(one.Times, many.Times);
            EXPECT_EQ(one.BestCPUs, many.BestCPUs);
            EXPECT_EQ(one.BestBuses, many.BestBuses);
            EXPECT_EQ(one.BestTime, many.BestTime);
        }
        for (uint8_t criterion : {CriterionMinTime, CriterionMinCPUs, CriterionMaxLoad})
            for (uint16_t required : {uint16_t(60), uint16_t(200), SearchMaxRequiredTime}) {
                int lastStep = 0;
                const TSearchResult one = RunOptimalSearch(tasks, required, criterion, {}, {1, {}});
                const TSearchResult many = RunOptimalSearch(tasks, required, criterion,
                                                            [&](const TSearchProgress& p) {
                                                                // Repeated step numbers are fine, but progress must
                                                                // not run backwards when 16 threads finish out of
                                                                // order. The lambda updates lastStep without a lock,
                                                                // so it relies on reports coming one at a time.
                                                                EXPECT_GE(p.StepsDone, lastStep);
                                                                lastStep = p.StepsDone;
                                                                return true;
                                                            },
                                                            {16, {}});
                EXPECT_EQ(lastStep, SearchStepCount(static_cast<uint8_t>(count)));
                EXPECT_EQ(one.Found, many.Found);
                EXPECT_EQ(one.BestCPUCount, many.BestCPUCount);
                EXPECT_EQ(one.BestBusCount, many.BestBusCount);
                EXPECT_EQ(one.BestStrategy, many.BestStrategy);
                EXPECT_EQ(one.BestTime, many.BestTime);
                // Compared exactly, without a tolerance: the thread count must not change even the
                // last bit of the load.
                EXPECT_EQ(one.BestLoad, many.BestLoad);
            }
    }
}

TEST_F(Sweep, ConfigurationsOverTheClockAreResultsNotFailures) {
    // Eight tasks of 10 000 ticks: one processor needs 80 000, past the clock; eight need 10 000.
    const std::string heavy = folder.Write("heavy.dat", {"1", "0", "10000"});
    const TTaskSet eight = Tasks(std::vector<std::string>(8, heavy), 8);
    const TSweepResult sweep = RunSweep(eight, StrategyMinTime);
    for (int j = 1; j <= SweepMaxBuses; ++j) {
        EXPECT_TRUE(sweep.OverLimit[1][j]);
        // 64999 is the highest time shown as a number; a configuration past it is stored as a
        // result with its OverLimit flag set and appears as text.
        EXPECT_EQ(SweepCellText(sweep, 1, j), "> 64999");
        EXPECT_FALSE(sweep.OverLimit[2][j]);
    }
    // Two processors take four tasks each, 4 x 10000 ticks, which still fits.
    EXPECT_EQ(SweepCellText(sweep, 2, 1), "40000");
    EXPECT_EQ(sweep.BestTime, 10000);
    EXPECT_EQ(sweep.BestCPUs, 8);
    EXPECT_EQ(sweep.BestBuses, 1);

    // Even the largest required time must not let the one-processor run in. Cut to 16 bits, its
    // 80000 ticks would be 80000 - 65536 = 14464 and look faster than two processors.
    const TSearchResult search = RunOptimalSearch(eight, SearchMaxRequiredTime, CriterionMinTime);
    ASSERT_TRUE(search.Found);
    EXPECT_EQ(search.BestTime, 10000);
    EXPECT_EQ(search.BestCPUCount, 8);
    const TSearchResult fewest = RunOptimalSearch(eight, SearchMaxRequiredTime, CriterionMinCPUs);
    ASSERT_TRUE(fewest.Found);
    EXPECT_EQ(fewest.BestCPUCount, 2); // 40 000 ticks, never the one over the limit
}

TEST_F(Sweep, WhenEveryConfigurationIsOverTheClockTheBestIsNone) {
    // A chain of 65 004 ticks passes the clock on any hardware.
    const std::string past = folder.Write("past.dat", {"3", "0 1 0", "0 0 1", "0 0 0", "30000 30000 5000"});
    const TSweepResult sweep = RunSweep(Tasks({past}, 1), StrategyMinTime);
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j)
            EXPECT_TRUE(sweep.OverLimit[i][j]) << i << " x " << j;
    EXPECT_FALSE(sweep.HasBest());
    EXPECT_EQ(sweep.BestCPUs, 0);
    EXPECT_EQ(sweep.BestBuses, 0);
    // One above the highest valid time, so it cannot be mistaken for a measured result; HasBest is
    // the direct way to ask.
    EXPECT_EQ(sweep.BestTime, 65000);
    EXPECT_FALSE(RunOptimalSearch(Tasks({past}, 1), SearchMaxRequiredTime, CriterionMinTime).Found);
}
