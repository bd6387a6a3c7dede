// mvs-cli trace: the decision log of a run as text and as JSON lines, cut to a range of ticks, agreeing
// with the node table of the same run.
#include "RunCli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

using nlohmann::json;

namespace {

// Runs mvs-cli trace and checks the events it logs, mostly as JSON with one object per line.
// TraceJson adds the command and the JSON flag, and JsonLines parses the output into events in
// printed order. The tests compare the events with the node table of the same configuration, with
// the uncut trace when a range is given, and with the rules for candidates and passes. The rest
// check the readable text, the exit codes and the error messages.
std::vector<json> JsonLines(const std::string& Text) {
    std::vector<json> lines;
    std::istringstream in(Text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    return lines;
}

// Takes its arguments by value because it puts the command in front of them. Callers therefore
// pass only flags and files, and can use the same list for another command.
std::vector<json> TraceJson(std::vector<std::string> Args) {
    Args.insert(Args.begin(), {"trace", "--json"});
    const TCliResult result = RunCli(Args);
    EXPECT_EQ(result.Exit, 0) << result.Err;
    return JsonLines(result.Out);
}

// The arguments hold no command name, so one case serves both run and trace.
struct TTraceCase {
    const char* Label;
    std::vector<std::string> Args;
};

// The last case has no bus at all and so also covers a run that needs no transfer.
std::vector<TTraceCase> TraceCases() {
    return {
        {"one processor", {"--cpus", "1", "--buses", "1", "--strategy", "0", Example("F1.dat")}},
        {"lattice", {"--cpus", "3", "--buses", "2", "--strategy", "1", Example("diamond.dat")}},
        {"priorities",
         {"--cpus", "4", "--buses", "2", "--strategy", "3", "--priorities", "2,3,1", Example("fanout.dat"),
          Example("forkjoin.dat"), Example("tree.dat")}},
        {"zero-time node", {"--cpus", "1", "--buses", "0", "--strategy", "2", Fixture("instant.dat")}},
    };
}

} // namespace

// Each node is taken, starts and ends on the processor and at the ticks the run's node table gives, once.
TEST(CliTrace, TakesStartsAndEndsAgreeWithTheNodeTableOfRun) {
    for (const TTraceCase& c : TraceCases()) {
        SCOPED_TRACE(c.Label);
        std::vector<std::string> runArgs{"run"};
        runArgs.insert(runArgs.end(), c.Args.begin(), c.Args.end());
        const json run = RunCliJson(runArgs);
        std::map<std::pair<int, int>, json> nodes; // (slot, node) -> row
        for (const json& task : run["tasks"])
            for (const json& node : task["nodes"])
                nodes[{task["slot"], node["node"]}] = node;
        // Counts the events of each node by kind, so both a missing and a repeated event show up
        // at the end.
        std::map<std::pair<int, int>, std::map<std::string, int>> seen;
        int last = 0;
        for (const json& e : TraceJson(c.Args)) {
            EXPECT_EQ(e["pass"], "main");
            // Times may repeat but never go back: several events can share a tick.
            EXPECT_GE(e["time"].get<int>(), last) << e.dump();
            last = e["time"];
            EXPECT_TRUE(e.contains("text"));
            const std::string kind = e["event"];
            // The other kinds of event take part only in the checks of pass, time and text above.
            if (kind != "take" && kind != "start" && kind != "end")
                continue;
            const std::pair<int, int> key{e["slot"], e["node"]};
            // Stops the test here, because the lookups below would otherwise add an empty row for
            // an unknown node.
            ASSERT_TRUE(nodes.contains(key)) << e.dump();
            EXPECT_EQ(e["cpu"], nodes[key]["cpu"]) << e.dump();
            // The kind of the event is also the name of the field in the node's row, so a start is
            // compared with start and an end with end. For a take only the processor is compared.
            if (kind != "take") {
                EXPECT_EQ(e["time"], nodes[key][kind]) << e.dump();
            }
            ++seen[key][kind];
        }
        // The last event of the log falls on the tick at which the run finishes.
        EXPECT_EQ(last, run["total_time"]);
        // A node without events gets an empty map from the lookup, which differs from the expected
        // counts and fails with the node's name.
        for (const auto& [key, row] : nodes)
            EXPECT_EQ(seen[key], (std::map<std::string, int>{{"end", 1}, {"start", 1}, {"take", 1}}))
                << "slot " << key.first << " node " << key.second;
    }
}

// --from and --to keep the events of their ticks, both ends included; two adjoining ranges make the whole.
TEST(CliTrace, ARangeKeepsTheEventsOfItsTicks) {
    const std::vector<std::string> args{"--cpus", "2", "--buses", "1", "--strategy", "0", Example("F1.dat")};
    // The uncut trace is the reference; every expectation below is filtered from it.
    const std::vector<json> whole = TraceJson(args);
    for (const auto& [from, to] :
         std::vector<std::pair<int, int>>{{0, 0}, {10, 16}, {17, 17}, {72, 72}, {73, 900}}) {
        SCOPED_TRACE(std::to_string(from) + ".." + std::to_string(to));
        std::vector<std::string> ranged = args;
        ranged.insert(ranged.end(), {"--from", std::to_string(from), "--to", std::to_string(to)});
        std::vector<json> expected;
        for (const json& e : whole)
            if (e["time"] >= from && e["time"] <= to)
                expected.push_back(e);
        // Whole events are compared, in order, so a range may change neither their content nor
        // their sequence.
        EXPECT_EQ(TraceJson(ranged), expected);
    }
    // The ranges meet at 30 and 31 because both ends are included. With 30 in both, the events of
    // that tick would appear twice in the joined list.
    std::vector<std::string> head = args, tail = args;
    head.insert(head.end(), {"--to", "30"});
    tail.insert(tail.end(), {"--from", "31"});
    std::vector<json> joined = TraceJson(head);
    for (const json& e : TraceJson(tail))
        joined.push_back(e);
    EXPECT_EQ(joined, whole);
}

// A take names every candidate with its value and how the strategy chose; equal values say the tie rule.
TEST(CliTrace, ATakeListsItsCandidatesAndTheRule) {
    const std::vector<json> events =
        TraceJson({"--cpus", "1", "--buses", "1", "--strategy", "1", Example("fanout.dat")});
    int takes = 0;
    for (const json& e : events) {
        if (e["event"] != "take")
            continue;
        ++takes;
        EXPECT_EQ(e["value"], "time");
        ASSERT_FALSE(e["candidates"].empty());
        const std::string rule = e["rule"];
        // Works in both directions: a single candidate must carry the rule "only", and several
        // candidates must not.
        EXPECT_EQ(rule == "only", e["candidates"].size() == 1) << e.dump();
        bool listed = false;
        // The node that was taken has to be one of the candidates listed, matched by slot and node
        // together.
        for (const json& c : e["candidates"])
            listed = listed || (c["slot"] == e["slot"] && c["node"] == e["node"]);
        EXPECT_TRUE(listed) << e.dump();
    }
    // Keeps the test from passing on a trace with no takes, where the loop would check nothing.
    EXPECT_GT(takes, 1);
}

TEST(CliTrace, TextGroupsTheEventsUnderTheirTicks) {
    const TCliResult result =
        RunCli({"trace", "--cpus", "1", "--buses", "1", "--strategy", "1", Fixture("two.dat")});
    ASSERT_EQ(result.Exit, 0) << result.Err;
    // The text begins its first tick directly after the total time and one empty line.
    EXPECT_NE(result.Out.find("Общее время решения : 18 MT\n\nТакт 0\n  Готов узел 1 задачи two.dat"),
              std::string::npos)
        << result.Out;
    // The write ends at tick 8 and the read of the same arc takes 3 ticks, so the data arrive at 8
    // + 3 = 11, the tick named in the ranged output below.
    EXPECT_NE(
        result.Out.find("Такт 8\n  Шина 1 свободна: данные дуги 1→2 задачи two.dat записаны процессором 1\n"),
        std::string::npos)
        << result.Out;
    EXPECT_NE(result.Out.find("  Шина 1: процессор 1 читает данные дуги 1→2 задачи two.dat (3 такта)\n"),
              std::string::npos);
    // A range that begins between ticks names the tick of its first event.
    const TCliResult ranged = RunCli(
        {"trace", "--cpus", "1", "--buses", "1", "--strategy", "1", "--from", "9", Fixture("two.dat")});
    // Nothing happens at ticks 9 and 10, so the first heading is 11. The total time still stands
    // before it.
    EXPECT_NE(ranged.Out.find("MT\n\nТакт 11\n"), std::string::npos) << ranged.Out;
}

TEST(CliTrace, ThePreliminaryPassComesFirstMarkedAsSuch) {
    const std::vector<std::string> args{"--cpus",     "1", "--buses",       "1",
                                        "--strategy", "1", "--preliminary", Fixture("two.dat")};
    const std::vector<json> events = TraceJson(args);
    // Reading the first and last event of an empty list would be undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["pass"], "preliminary");
    EXPECT_EQ(events.back()["pass"], "main");
    // Everything from the first main event on must be main, so the two passes cannot be
    // interleaved.
    const auto firstMain =
        std::find_if(events.begin(), events.end(), [](const json& e) { return e["pass"] == "main"; });
    EXPECT_TRUE(std::all_of(firstMain, events.end(), [](const json& e) { return e["pass"] == "main"; }));
    std::vector<std::string> text{"trace"};
    text.insert(text.end(), args.begin(), args.end());
    const TCliResult result = RunCli(text);
    // Both passes count their ticks from 0, so each heading is followed by a tick 0 of its own.
    const size_t preliminary = result.Out.find("Предварительный проход\nТакт 0\n");
    const size_t main = result.Out.find("\nОсновной проход\nТакт 0\n");
    EXPECT_NE(preliminary, std::string::npos) << result.Out;
    EXPECT_NE(main, std::string::npos) << result.Out;
    EXPECT_LT(preliminary, main);
}

TEST(CliTrace, BadRangesAreUsageErrorsAndFailedRunsPrintNothing) {
    const std::vector<std::string> base{"trace", "--cpus", "1", "--buses", "1", "--strategy", "0"};
    // A range turned round, a negative start, an end beyond the largest tick accepted and a value
    // that is no number.
    for (const auto& extra : std::vector<std::vector<std::string>>{
             {"--from", "10", "--to", "9"}, {"--from", "-1"}, {"--to", "65001"}, {"--from", "x"}}) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(Fixture("two.dat"));
        const TCliResult result = RunCli(args);
        // Exit code 2 is a wrong command line, while the run that fails below gives 1.
        EXPECT_EQ(result.Exit, 2) << extra[0];
        EXPECT_EQ(result.Out, "");
        EXPECT_NE(result.Err.find("trace --help"), std::string::npos) << result.Err;
    }
    // Zero buses is a legal value, so the arguments pass and the run itself fails on the transfer
    // two.dat needs. Standard output must stay empty even then.
    const TCliResult noBus =
        RunCli({"trace", "--cpus", "1", "--buses", "0", "--strategy", "0", Fixture("two.dat")});
    EXPECT_EQ(noBus.Exit, 1);
    EXPECT_EQ(noBus.Out, "");
    EXPECT_NE(noBus.Err.find("без шин"), std::string::npos) << noBus.Err;
}
