// The JSON objects of the four subcommands: their keys, and values checked against known runs.
#include "RunCli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using nlohmann::json;

namespace {

// Collects the member names into a set, so that one comparison fails on a missing key as well as
// on an extra one, whatever the order of the members.
std::set<std::string> Keys(const json& Object) {
    std::set<std::string> keys;
    // An iterator loop, because a range-for over a json object yields the values without their
    // names.
    for (auto it = Object.begin(); it != Object.end(); ++it)
        keys.insert(it.key());
    return keys;
}

} // namespace

TEST(CliJson, GraphGivesNodesArcsLevelsAndCriticalPath) {
    json graph = RunCliJson({"graph", Fixture("three.dat")});
    EXPECT_EQ(Keys(graph), (std::set<std::string>{"name", "vertex_count", "level_count", "min_time",
                                                  "max_time", "nodes"}));
    EXPECT_EQ(graph["name"], "three.dat");
    EXPECT_EQ(graph["vertex_count"], 3);
    EXPECT_EQ(graph["level_count"], 3);
    EXPECT_EQ(graph["min_time"], 41);
    EXPECT_EQ(graph["max_time"], 47);
    // Has to stop the test on a wrong size: nodes below is a const reference, and indexing a const
    // json array past its end is undefined.
    ASSERT_EQ(graph["nodes"].size(), 3u);
    const json& nodes = graph["nodes"];
    EXPECT_EQ(Keys(nodes[0]),
              (std::set<std::string>{"node", "level", "time", "preds", "succs", "in_crit_way"}));
    EXPECT_EQ(nodes[0]["preds"], json::array());
    // Each pair is the neighbour's node number and a value of the arc itself: the arc from 1 to 3
    // appears here as [3,3] and among the preds of node 3 as [1,3].
    EXPECT_EQ(nodes[0]["succs"], json::parse("[[2,2],[3,3]]"));
    EXPECT_EQ(nodes[2]["preds"], json::parse("[[1,3],[2,1]]"));
    EXPECT_EQ(nodes[2]["succs"], json::array());
    for (int k = 0; k < 3; ++k) {
        // Node numbers and levels start at 1, array indexes at 0. The arc from 1 to 2 and the arc
        // from 2 to 3 put every node on a level of its own, hence three levels for three nodes.
        EXPECT_EQ(nodes[k]["node"], k + 1);
        EXPECT_EQ(nodes[k]["level"], k + 1);
        EXPECT_EQ(nodes[k]["in_crit_way"], true);
    }
    EXPECT_EQ(nodes[1]["time"], 20);
}

TEST(CliJson, GraphMarksOnlyTheLongerBranch) {
    // Nodes 2-3-4 form the long branch, 6-7 the short one.
    json graph = RunCliJson({"graph", Example("unequal.dat")});
    // Index k holds node k + 1, so the two false entries, at indexes 5 and 6, are nodes 6 and 7.
    std::vector<bool> marked;
    for (const json& node : graph["nodes"])
        marked.push_back(node["in_crit_way"].get<bool>());
    EXPECT_EQ(marked, (std::vector<bool>{true, true, true, true, true, false, false, true}));
}

TEST(CliJson, TwoNodeRunGivesBothTimeLinesLoadsAndNodeTimes) {
    json run = RunCliJson({"run", "--cpus", "1", "--buses", "1", "--strategy", "0", Fixture("two.dat")});
    EXPECT_EQ(Keys(run),
              (std::set<std::string>{"cpus", "buses", "strategy", "total_time", "cpu_load", "bus_load",
                                     "speedup", "efficiency", "cpu_devices", "bus_devices", "tasks"}));
    EXPECT_EQ(run["cpus"], 1);
    EXPECT_EQ(run["buses"], 1);
    EXPECT_EQ(run["strategy"], 0);
    // The 18 ticks are node 1 (5), the transfer of its data (6) and node 2 (7), one after the
    // other.
    EXPECT_EQ(run["total_time"], 18);
    ASSERT_EQ(run["cpu_devices"].size(), 1u);
    ASSERT_EQ(run["bus_devices"].size(), 1u);
    const json& cpu = run["cpu_devices"][0];
    const json& bus = run["bus_devices"][0];
    EXPECT_EQ(Keys(cpu), (std::set<std::string>{"load", "timeline"}));
    // An entry starts with its first and last tick, both included and counted from 1. The entries
    // leave no gap: 5 + 3 + 3 + 7 = 18 ticks, the total time. The bus timeline is cut at the same
    // ticks.
    EXPECT_EQ(cpu["timeline"], json::parse("[[1,5,1,1,0],[6,8,0,0,1],[9,11,1,2,2],[12,18,1,2,0]]"));
    EXPECT_EQ(bus["timeline"], json::parse("[[1,5,0,0,1],[6,8,1,1,0],[9,11,1,2,0],[12,18,0,0,1]]"));
    // Full double precision, not a rounded text.
    EXPECT_DOUBLE_EQ(cpu["load"].get<double>(), 12.0 / 18 * 100);
    // The load counts the entries that end in 0: here 6-8 and 9-11, so 6 of 18 ticks. On the
    // processor these are 1-5 and 12-18, which makes 12; its entry 9-11 ends in 2 and is not
    // counted.
    EXPECT_DOUBLE_EQ(bus["load"].get<double>(), 6.0 / 18 * 100);
    // With one device of each kind the overall loads must equal those of the single processor and
    // the single bus.
    EXPECT_DOUBLE_EQ(run["cpu_load"].get<double>(), 12.0 / 18 * 100);
    EXPECT_DOUBLE_EQ(run["bus_load"].get<double>(), 6.0 / 18 * 100);

    ASSERT_EQ(run["tasks"].size(), 1u);
    const json& task = run["tasks"][0];
    EXPECT_EQ(Keys(task),
              (std::set<std::string>{"slot", "position", "name", "min_time", "max_time", "nodes"}));
    EXPECT_EQ(task["name"], "two.dat");
    EXPECT_EQ(task["min_time"], 18);
    EXPECT_EQ(task["max_time"], 18);
    // Here start is the tick before the first one worked, unlike in the timelines: node 2 runs
    // from 11 to 18, and its timeline entry is [12,18]. So end - start is the node's time, 18 - 11
    // = 7.
    EXPECT_EQ(
        task["nodes"],
        json::parse(R"([{"node":1,"cpu":1,"start":0,"end":5},{"node":2,"cpu":1,"start":11,"end":18}])"));
}

TEST(CliJson, RunListsTasksInSlotOrderWithTheirListPositions) {
    // Position p goes to slot priorities[p]: chain to 2, tree to 3, F1 to 1.
    json run = RunCliJson({"run", "--cpus", "3", "--buses", "2", "--strategy", "2", "--priorities", "2,3,1",
                           Example("chain.dat"), Example("tree.dat"), Example("F1.dat")});
    ASSERT_EQ(run["tasks"].size(), 3u);
    // Columns: slot, position in the file list, name, number of nodes. The order 2,3,1 is not its
    // own inverse, so reading it the wrong way round would show: slot 1 would then hold tree.dat
    // instead of F1.dat.
    const std::vector<std::tuple<int, int, std::string, size_t>> expected = {
        {1, 3, "F1.dat", 6}, {2, 1, "chain.dat", 7}, {3, 2, "tree.dat", 8}};
    for (size_t k = 0; k < expected.size(); ++k) {
        const json& task = run["tasks"][k];
        EXPECT_EQ(task["slot"], std::get<0>(expected[k]));
        EXPECT_EQ(task["position"], std::get<1>(expected[k]));
        EXPECT_EQ(task["name"], std::get<2>(expected[k]));
        EXPECT_EQ(task["nodes"].size(), std::get<3>(expected[k]));
    }
}

TEST(CliJson, RunUsesOnlyTheFirstEightFiles) {
    // The ninth file does not exist: it must not even be read.
    std::vector<std::string> args{"run", "--cpus", "4", "--buses", "2", "--strategy", "1"};
    // Two names in turn, three.dat first. The repeats must still count as tasks of their own, or
    // fewer than eight would come back.
    for (int k = 0; k < 8; ++k)
        args.push_back(Fixture(k % 2 ? "two.dat" : "three.dat"));
    args.push_back(Fixture("missing.dat"));
    json run = RunCliJson(args);
    ASSERT_EQ(run["tasks"].size(), 8u);
    // Tasks are listed by slot; without --priorities the eighth file is expected in the last of
    // the eight places, index 7.
    EXPECT_EQ(run["tasks"][7]["position"], 8);
}

TEST(CliJson, RunWithoutBusesSolvesATaskWithoutArcs) {
    // Zero buses can work here because the task has no arc; two.dat, which has one, must fail with
    // --buses 0 in CliLanguageTest.cpp.
    json run = RunCliJson({"run", "--cpus", "1", "--buses", "0", "--strategy", "3", Fixture("one.dat")});
    EXPECT_EQ(run["total_time"], 7);
    // An empty array is expected, not null or a missing key, so a reader can loop over the devices
    // without a special case.
    EXPECT_EQ(run["bus_devices"], json::array());
    EXPECT_EQ(run["bus_load"], 0);
    EXPECT_EQ(run["cpu_devices"][0]["timeline"], json::parse("[[1,7,1,1,0]]"));
}

TEST(CliJson, SweepGivesTenByFiveTimesAndTheFirstShortest) {
    const std::vector<std::string> files{Example("F1.dat"), Example("forkjoin.dat"), Example("diamond.dat")};
    std::vector<std::string> args{"sweep", "--strategy", "3"};
    args.insert(args.end(), files.begin(), files.end());
    json sweep = RunCliJson(args);
    EXPECT_EQ(Keys(sweep),
              (std::set<std::string>{"strategy", "times", "best_cpus", "best_buses", "best_time"}));
    EXPECT_EQ(sweep["strategy"], 3);
    ASSERT_EQ(sweep["times"].size(), 10u);
    // The reference answer is searched for here, independently of the program. A time has to be
    // below 65000 to be taken; if none were, the zeros would stay and the comparisons below would
    // fail.
    int best = 65000, bestCpus = 0, bestBuses = 0;
    for (int i = 1; i <= 10; ++i) {
        ASSERT_EQ(sweep["times"][i - 1].size(), 5u);
        for (int j = 1; j <= 5; ++j) {
            int time = sweep["times"][i - 1][j - 1];
            // The strict comparison keeps the first of equal times. As processors are the outer
            // loop, a tie between 1 processor with 3 buses and 2 processors with 1 bus goes to the
            // former.
            if (time < best)
                best = time, bestCpus = i, bestBuses = j;
        }
    }
    EXPECT_EQ(sweep["best_time"], best);
    EXPECT_EQ(sweep["best_cpus"], bestCpus);
    EXPECT_EQ(sweep["best_buses"], bestBuses);

    // Row i, column j is the run on i processors and j buses, more buses than processors too.
    for (auto [cpus, buses] : {std::pair{1, 1}, {3, 2}, {10, 5}, {1, 5}, {3, 5}}) {
        // Five of the fifty cells are checked against separate runs, which would reveal swapped
        // axes or an index off by one: times[2][1] must be the run on 3 processors and 2 buses.
        std::vector<std::string> runArgs{
            "run", "--cpus", std::to_string(cpus), "--buses", std::to_string(buses), "--strategy", "3"};
        // The files go in the same order as in the sweep, since their places in the list decide
        // their slots.
        runArgs.insert(runArgs.end(), files.begin(), files.end());
        EXPECT_EQ(sweep["times"][cpus - 1][buses - 1], RunCliJson(runArgs)["total_time"])
            << cpus << " processors, " << buses << " buses";
    }
}

TEST(CliJson, SweepTiesGoToTheFewestProcessorsAndBuses) {
    // One node: every configuration takes 7 ticks, so the first one wins.
    json sweep = RunCliJson({"sweep", "--strategy", "0", Fixture("one.dat")});
    // All fifty cells tie, so a search that also accepted equal times would end at 10 processors
    // and 5 buses.
    EXPECT_EQ(sweep["best_cpus"], 1);
    EXPECT_EQ(sweep["best_buses"], 1);
    EXPECT_EQ(sweep["best_time"], 7);
}

TEST(CliJson, OptimizeGivesAConfigurationThatARunConfirms) {
    const std::vector<std::string> files{Fixture("three.dat"), Fixture("two.dat")};
    for (int criterion : {0, 1, 2}) {
        std::vector<std::string> args{"optimize", "--time", "200", "--criterion", std::to_string(criterion)};
        args.insert(args.end(), files.begin(), files.end());
        json found = RunCliJson(args);
        EXPECT_EQ(Keys(found), (std::set<std::string>{"found", "cpus", "buses", "strategy", "time", "load"}));
        // Has to stop the test: an answer with found false carries no other key, and the
        // get<int>() calls below would throw.
        ASSERT_EQ(found["found"], true) << "criterion " << criterion;
        EXPECT_LE(found["time"].get<int>(), 200);

        // The found configuration goes back in as options of a run over the same files, so the
        // promised time and load are checked against a schedule that was really built.
        std::vector<std::string> runArgs{"run",
                                         "--cpus",
                                         std::to_string(found["cpus"].get<int>()),
                                         "--buses",
                                         std::to_string(found["buses"].get<int>()),
                                         "--strategy",
                                         std::to_string(found["strategy"].get<int>())};
        runArgs.insert(runArgs.end(), files.begin(), files.end());
        json run = RunCliJson(runArgs);
        EXPECT_EQ(found["time"], run["total_time"]) << "criterion " << criterion;
        // The load of optimize is that of the processors; the buses have no part in this
        // comparison.
        EXPECT_DOUBLE_EQ(found["load"].get<double>(), run["cpu_load"].get<double>())
            << "criterion " << criterion;
    }
    // Fewest processors with a generous time: one processor and one bus.
    json fewest = RunCliJson({"optimize", "--time", "65000", "--criterion", "1", Fixture("three.dat")});
    EXPECT_EQ(fewest["cpus"], 1);
    EXPECT_EQ(fewest["buses"], 1);
}

TEST(CliJson, OptimizeBelowEveryTimeFindsNothing) {
    json none = RunCliJson({"optimize", "--time", "1", "--criterion", "0", Fixture("three.dat")});
    // The whole object is compared, so an answer that added zeros for cpus or time would fail too.
    EXPECT_EQ(none, json::parse(R"({"found":false})"));
}

TEST(CliJson, TheThreadCountChangesNoAnswer) {
    const std::vector<std::string> files{Example("F1.dat"), Example("tree.dat"), Example("unequal.dat"),
                                         Example("pipeline.dat")};
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"sweep", "--strategy", "2"},
          std::vector<std::string>{"optimize", "--time", "400", "--criterion", "1"},
          std::vector<std::string>{"optimize", "--time", "65000", "--criterion", "2"}}) {
        // Both lists start as copies of one command, so the number of jobs is the sole difference
        // between the two runs.
        std::vector<std::string> one = command, many = command;
        one.insert(one.end(), {"--jobs", "1"});
        many.insert(many.end(), {"--jobs", "16"});
        one.insert(one.end(), files.begin(), files.end());
        many.insert(many.end(), files.begin(), files.end());
        // Whole objects are compared. Where several configurations are equally good, the choice
        // between them must therefore not depend on which thread finishes first.
        EXPECT_EQ(RunCliJson(one), RunCliJson(many)) << command.front();
    }
}
