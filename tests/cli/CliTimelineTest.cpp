// Run time lines as printed by mvs-cli: runs that cover every tick and agree with the node table.
#include "RunCli.h"

#include <gtest/gtest.h>

#include <map>

using nlohmann::json;

namespace {

// Runs mvs-cli on a set of configurations and checks the time lines in its JSON against the other
// figures of the same run. RunCases supplies the configurations and RunCase turns one into a
// command line and parses the answer. Each run in a time line is an array of first tick, last
// tick, task slot, node and status, with both ticks included and counted from 1. CheckTimeline
// walks one device and returns its busy ticks, which the first test compares with the printed
// load; the second compares the processors' work with the starts and ends of the nodes.
struct TRunCase {
    const char* Label;
    std::vector<std::string> Flags;
    std::vector<std::string> Files;
};

// Flags and file names are kept apart because the names still have to be turned into paths by
// Example.
std::vector<TRunCase> RunCases() {
    return {
        {"one processor", {"--cpus", "1", "--buses", "1", "--strategy", "0"}, {"F1.dat", "chain.dat"}},
        {"lattice", {"--cpus", "3", "--buses", "2", "--strategy", "1"}, {"diamond.dat"}},
        {"fan-out", {"--cpus", "5", "--buses", "5", "--strategy", "2"}, {"fanout.dat", "forkjoin.dat"}},
        {"thirty nodes", {"--cpus", "6", "--buses", "3", "--strategy", "3"}, {"graph30.dat"}},
        {"eight tasks",
         {"--cpus", "8", "--buses", "4", "--strategy", "3", "--priorities", "8,7,6,5,4,3,2,1"},
         {"F1.dat", "chain.dat", "diamond.dat", "fanout.dat", "forkjoin.dat", "graph30.dat", "pipeline.dat",
          "tree.dat"}},
        {"many devices",
         {"--cpus", "20", "--buses", "20", "--strategy", "0"},
         {"pipeline.dat", "unequal.dat"}},
    };
}

json RunCase(const TRunCase& Case) {
    std::vector<std::string> args{"run"};
    args.insert(args.end(), Case.Flags.begin(), Case.Flags.end());
    for (const std::string& file : Case.Files)
        args.push_back(Example(file));
    return RunCliJson(args);
}

// Checks one device's runs and returns its busy ticks.
int CheckTimeline(const json& Timeline, int TotalTime, int MaxStatus, const std::map<int, int>& NodesOfSlot,
                  const std::string& Where) {
    // The tick at which the following run has to begin. Comparing it with each run's start rules
    // out gaps and overlaps alike.
    int next = 1;
    int busy = 0;
    // Stays null until the first run has been read, which has no neighbour to be compared with.
    json previous;
    for (const json& run : Timeline) {
        SCOPED_TRACE(Where + " run " + run.dump());
        EXPECT_EQ(run.size(), 5u);
        int from = run[0], to = run[1], task = run[2], node = run[3], status = run[4];
        EXPECT_EQ(from, next);
        EXPECT_LE(from, to);
        EXPECT_GE(status, 0);
        EXPECT_LE(status, MaxStatus);
        // Status 1 is a device without work, so it names no task and no node. Any other status
        // must name a node that exists.
        if (status == 1) {
            EXPECT_EQ(task, 0);
            EXPECT_EQ(node, 0);
        } else {
            EXPECT_TRUE(NodesOfSlot.contains(task));
            EXPECT_GE(node, 1);
            // An unknown slot gives an upper limit of 0, so the check fails with a message where
            // at() would throw.
            EXPECT_LE(node, NodesOfSlot.contains(task) ? NodesOfSlot.at(task) : 0);
        }
        if (!previous.is_null()) {
            // Two adjoining runs with the same task, node and status should have been printed as
            // one.
            EXPECT_NE(json::array({previous[2], previous[3], previous[4]}), json::array({task, node, status}))
                << "neighbouring runs are equal, so they are not maximal";
        }
        // Both ends belong to the run: ticks 1 to 5 add 5 - 1 + 1 = 5.
        if (status == 0)
            busy += to - from + 1;
        next = to + 1;
        previous = run;
    }
    // An empty time line fails here too, because next is then still 1 while the total is above 0.
    EXPECT_EQ(next, TotalTime + 1) << Where << ": the runs must end at the last tick";
    return busy;
}

} // namespace

TEST(CliTimeline, RunsCoverEveryTickAndMatchTheLoads) {
    for (const TRunCase& Case : RunCases()) {
        SCOPED_TRACE(Case.Label);
        json run = RunCase(Case);
        const int total = run["total_time"];
        // The total is the divisor of the load below.
        ASSERT_GT(total, 0);
        std::map<int, int> nodesOfSlot;
        for (const json& task : run["tasks"])
            nodesOfSlot[task["slot"]] = static_cast<int>(task["nodes"].size());
        for (const char* kind : {"cpu_devices", "bus_devices"}) {
            // Status 2 is accepted for processors only.
            const int maxStatus = std::string(kind) == "cpu_devices" ? 2 : 1;
            int number = 0;
            for (const json& device : run[kind]) {
                const std::string where = std::string(kind) + " #" + std::to_string(++number);
                int busy = CheckTimeline(device["timeline"], total, maxStatus, nodesOfSlot, where);
                // Loads are percentages: 12 busy ticks of 18 must give 66.67 up to rounding in the
                // last digits.
                EXPECT_NEAR(device["load"].get<double>(), 100.0 * busy / total, 1e-9) << where;
            }
        }
    }
}

TEST(CliTimeline, EveryNodeWorksOnItsProcessorFromStartToEnd) {
    for (const TRunCase& Case : RunCases()) {
        SCOPED_TRACE(Case.Label);
        json run = RunCase(Case);
        // (slot, node) -> ticks worked on each processor
        std::map<std::pair<int, int>, std::map<int, std::vector<std::pair<int, int>>>> worked;
        // Processors are numbered from 1 by their place in the list, which is how the node table
        // names them.
        int cpu = 0;
        for (const json& device : run["cpu_devices"]) {
            ++cpu;
            for (const json& r : device["timeline"])
                if (r[4] == 0)
                    worked[{r[2], r[3]}][cpu].push_back({r[0], r[1]});
        }
        for (const json& task : run["tasks"])
            for (const json& node : task["nodes"]) {
                const int slot = task["slot"], k = node["node"], start = node["start"], end = node["end"];
                SCOPED_TRACE(task["name"].get<std::string>() + " node " + std::to_string(k));
                const auto& where = worked[{slot, k}];
                // A node that takes no time occupies no tick, so it must be absent from every time
                // line.
                if (start == end) {
                    EXPECT_TRUE(where.empty());
                    continue;
                }
                // Has to stop the test on failure, since the next lines read the first entry.
                ASSERT_EQ(where.size(), 1u) << "a node runs on one processor";
                EXPECT_EQ(where.begin()->first, node["cpu"]);
                // Start and end are moments while runs count ticks: a node from 11 to 18 fills
                // ticks 12 to 18. Expecting exactly one pair also proves that the node was not
                // interrupted.
                EXPECT_EQ(where.begin()->second, (std::vector<std::pair<int, int>>{{start + 1, end}}));
            }
    }
}
