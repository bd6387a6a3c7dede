// Runs that a chooser drives: the strategy's own choices (or its schedule) give the strategy's run, stepping
// stops at each decision, a choice off the candidates is refused, and a schedule that waits for itself
// stalls.
#include "ChosenRun.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "Generator.h"
#include "Random.h"
#include "RunLogText.h"
#include "RunTables.h"
#include "TaskFile.h"
#include "TaskSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <sstream>

using namespace mvs;

namespace {

// Checks choice-driven runs against the run TDecisionSystem makes by strategy alone.
// ExpectSameAsStrategy makes the strategy's run first with its log kept. StepThrough and
// ScheduleOf then turn that run back into a list of choices and a schedule, which are fed to
// RunWithChoices and RunSchedule, and RunText flattens each outcome to a string so that equality
// covers tables, time lines and log together. Two tests send example and random set-ups through
// this path; the others look at single decisions, refusals, log wording and stalls. Tasks, nodes,
// processors and buses are numbered from 1, while decisions and candidates are indexed from 0.
struct TSetUp {
    int Cpus = 1;
    int Buses = 1;
    int Strategy = 0;
    TTaskSet Tasks;
    TTaskPriorities Priorities = DefaultTaskPriorities();
};

// Everything a run shows: the node and load tables, every device's time line and the whole decision log.
std::string RunText(const TDecisionSystem& System, const TTaskPriorities& Priorities) {
    // The text is only compared with another RunText result and is not parsed, so its layout may
    // change freely as long as each field stays in.
    std::ostringstream out;
    const TRunTables tables = MakeRunTables(System, Priorities);
    out << CsvText(tables.NodeTable()) << CsvText(tables.LoadTable()) << CsvText(tables.TaskTimeTable());
    const auto line = [&out](const TTimeLine& Line) {
        // Unary plus promotes byte-sized fields to int; without it a stream would print them as
        // characters.
        for (const TTimeLine::TRun& r : Line.Runs())
            out << r.End << ':' << +r.Slot.TaskNo << '.' << +r.Slot.NodeNo << '.' << +r.Slot.Status << ' ';
        // The line break closes one device, so runs at the end of one time line cannot pass for
        // runs at the start of the next.
        out << '\n';
    };
    // Devices are numbered from 1, hence the inclusive upper bound here and for the buses.
    for (int i = 1; i <= System.CPUCount(); ++i)
        line(System.CPU(i).TimeLine);
    for (int b = 1; b <= System.BusCount(); ++b)
        line(System.Bus(b).TimeLine);
    // The log is dereferenced unchecked, so the system must have been told to keep it before it
    // ran: by SetKeepRunLog or by the options from LoggedOptions.
    const TRunLog& log = *System.RunLog();
    for (const std::vector<TRunEvent>* events : {&log.PreliminaryEvents(), &log.Events()})
        for (const TRunEvent& e : *events) {
            // Rule is part of the text, so equality asks for more than the same nodes at the same
            // ticks: a choice that agrees with the strategy must also be logged under the
            // strategy's own rule, not as TTakeRule::Chosen.
            out << e.Time << ' ' << static_cast<int>(e.Kind) << ' ' << e.Preliminary << ' ' << +e.CPU << ' '
                << +e.Bus << ' ' << +e.TaskNo << '.' << +e.NodeNo << ' ' << +e.PeerNodeNo << ' ' << +e.PeerCPU
                << ' ' << +e.Volume << ' ' << e.Write << ' ' << static_cast<int>(e.Wait) << ' '
                << static_cast<int>(e.Rule);
            // Only takes have candidates to list; their values go in too, so two runs that take
            // the same node after weighing it differently still give different texts.
            if (e.Kind == TRunEventKind::Take)
                for (const TTakeCandidate& c : log.Candidates(e))
                    out << ' ' << +c.TaskNo << '.' << +c.NodeNo << '=' << c.Value;
            out << '\n';
        }
    return out.str();
}

// Both log switches are on to match SetKeepRunLog(true, true) in ExpectSameAsStrategy. With either
// one off, RunText would compare logs of different extent. AskSingle tells whether a decision with
// one candidate stops the run and uses up a choice.
TChosenRunOptions LoggedOptions(bool AskSingle) {
    TChosenRunOptions options;
    options.AskSingle = AskSingle;
    options.KeepRunLog = true;
    options.LogPreliminary = true;
    return options;
}

// Steps the run decision by decision, each time taking the strategy's pick, and checks every stop against
// the strategy's own run; gives the choices of the whole run.
std::vector<TChoice> StepThrough(const TSetUp& S, bool AskSingle, const TDecisionSystem& Ordinary) {
    // One object serves the whole stepping; every call to Run gets the complete list of choices so
    // far, not just the newest one.
    TChosenRun run(static_cast<uint8_t>(S.Cpus), static_cast<uint8_t>(S.Buses),
                   static_cast<uint8_t>(S.Strategy), S.Tasks, S.Priorities, LoggedOptions(AskSingle));
    std::vector<TRunEvent> takes;
    // Keeps the takes that the chosen run will stop at, so that decision number and index in this
    // list agree. With candidate counts 3, 1, 2 and AskSingle off, the first and third takes stay,
    // and decision 1 is compared with the third take. Takes of the preliminary events are not
    // decisions and are left out.
    for (const TRunEvent& e : Ordinary.RunLog()->Events())
        if (e.Kind == TRunEventKind::Take && (AskSingle || e.CandidateCount > 1))
            takes.push_back(e);
    std::vector<TChoice> choices;
    for (;;) {
        // The first round passes an empty list and stops at decision 0; each later round is one
        // choice longer.
        const TChosenRunResult result = run.Run(choices);
        EXPECT_TRUE(result.Refusal.Empty());
        // Each choice given must have been used: one left over would mean the run stopped earlier
        // than the list reaches.
        EXPECT_EQ(result.ChoicesTaken, choices.size());
        // Next is read only after this exit, since a complete run has no next decision.
        if (result.Complete)
            break;
        const TDecisionPoint& point = *result.Next;
        // Guards the index into takes below. A plain failure with a break is used because the
        // ASSERT macros return without a value and cannot stand in a function that returns one.
        if (choices.size() >= takes.size()) {
            ADD_FAILURE() << "more decisions than the strategy's run takes";
            break;
        }
        // The stop is the strategy run's take of the same number: its tick, processor and candidates.
        const TRunEvent& take = takes[choices.size()];
        EXPECT_EQ(point.Index, choices.size());
        EXPECT_EQ(point.Time, take.Time);
        EXPECT_EQ(point.CPU, take.CPU);
        const auto candidates = Ordinary.RunLog()->Candidates(take);
        EXPECT_EQ(point.Candidates.size(), candidates.size());
        // The shorter length bounds the loop, so a difference in size, already reported above,
        // does not lead to a read past the end of either list.
        for (size_t c = 0; c < std::min(point.Candidates.size(), candidates.size()); ++c) {
            EXPECT_EQ(point.Candidates[c].TaskNo, candidates[c].TaskNo);
            EXPECT_EQ(point.Candidates[c].NodeNo, candidates[c].NodeNo);
        }
        // Picks is indexed by strategy number and holds positions in Candidates, as StrategyPick
        // does. The entry of the strategy being run must therefore equal StrategyPick.
        EXPECT_EQ(point.Picks[static_cast<size_t>(S.Strategy)], point.StrategyPick);
        const TDecisionCandidate& pick = point.Candidates.at(point.StrategyPick);
        EXPECT_EQ(pick.TaskNo, take.TaskNo);
        EXPECT_EQ(pick.NodeNo, take.NodeNo);
        // With single candidates skipped, a stop is legitimate only where there is something to
        // choose between.
        if (!AskSingle) {
            EXPECT_GT(point.Candidates.size(), 1u);
        }
        // Makes the next call go one decision further along the strategy's own path.
        choices.push_back({pick.TaskNo, pick.NodeNo});
        // After one mismatch the two runs have parted and later comparisons would only repeat it.
        // HasFailure also sees failures from earlier in the same test.
        if (::testing::Test::HasFailure())
            break;
    }
    // Catches a run that completes too soon: the loop's own checks see only the decisions that
    // were reached.
    EXPECT_EQ(choices.size(), takes.size());
    return choices;
}

// The strategy's run as a schedule: each processor's nodes in the order it started them.
TSchedule ScheduleOf(const TDecisionSystem& System) {
    // One list per processor, processor 1 at index 0. Each entry carries its start time so that it
    // can be sorted.
    std::vector<std::vector<std::pair<uint16_t, TChoice>>> started(static_cast<size_t>(System.CPUCount()));
    for (int t = 1; t <= System.TaskCount(); ++t)
        for (int n = 1; n <= System.Task(t).NodeCount; ++n) {
            // Expects a finished run: a node that was given no processor would have CPU 0 and
            // index outside the lists.
            const TNode& v = System.Node(t, n);
            started[v.CPU - 1].push_back({v.StartTime, {static_cast<uint8_t>(t), static_cast<uint8_t>(n)}});
        }
    TSchedule schedule;
    for (auto& nodes : started) {
        // Nodes were gathered by task and node number, not by time. The stable sort keeps that
        // gathering order for equal start times, so the result is the same each time.
        std::stable_sort(nodes.begin(), nodes.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Added before the nodes, so an idle processor still gets an empty order and the schedule
        // keeps one order per processor, in processor order.
        schedule.Orders.emplace_back();
        for (const auto& node : nodes)
            schedule.Orders.back().push_back(node.second);
    }
    return schedule;
}

// The strategy's run against the chosen runs that repeat its choices: stepped, given whole, and as a
// schedule.
void ExpectSameAsStrategy(const TSetUp& S) {
    // Declared outside the try block because the finished system is read after it; the pointer
    // lets construction happen inside, where a RunError from it is caught as well.
    std::unique_ptr<TDecisionSystem> ordinary;
    try {
        ordinary =
            std::make_unique<TDecisionSystem>(static_cast<uint8_t>(S.Cpus), static_cast<uint8_t>(S.Buses),
                                              static_cast<uint8_t>(S.Strategy), S.Tasks, S.Priorities);
        // Must precede Run, for StepThrough and RunText both read the log of this system.
        ordinary->SetKeepRunLog(true, true);
        ordinary->Run();
    } catch (const RunError&) {
        // A run that cannot be modelled fails the same way under any chooser.
        EXPECT_THROW(RunWithChoices(static_cast<uint8_t>(S.Cpus), static_cast<uint8_t>(S.Buses),
                                    static_cast<uint8_t>(S.Strategy), S.Tasks, S.Priorities, {},
                                    LoggedOptions(false)),
                     RunError);
        // There is no finished run to step through or turn into a schedule, so the matching
        // exception is the whole check for this set-up.
        return;
    }
    const std::string expected = RunText(*ordinary, S.Priorities);
    // The two modes need different lists for the same run: when single candidates are asked, each
    // of them uses up a choice too.
    for (const bool askSingle : {false, true}) {
        SCOPED_TRACE(askSingle ? "single candidates asked" : "single candidates skipped");
        // The list fits only the mode it was gathered in, so the whole run below gets the same
        // askSingle.
        const std::vector<TChoice> choices = StepThrough(S, askSingle, *ordinary);
        const TChosenRunResult whole = RunWithChoices(
            static_cast<uint8_t>(S.Cpus), static_cast<uint8_t>(S.Buses), static_cast<uint8_t>(S.Strategy),
            S.Tasks, S.Priorities, choices, LoggedOptions(askSingle));
        // ASSERT leaves only this helper, not the test that called it, which is why the callers
        // look at HasFailure after each set-up.
        ASSERT_TRUE(whole.Complete);
        EXPECT_FALSE(whole.Next.has_value());
        EXPECT_EQ(whole.System->TotalTime(), ordinary->TotalTime());
        EXPECT_EQ(RunText(*whole.System, S.Priorities), expected);
    }
    // The schedule holds only the order of nodes on each processor, no times. Equal text therefore
    // shows that the start times, transfers and logged rules follow from that order.
    const TScheduledRun scheduled = RunSchedule(static_cast<uint8_t>(S.Cpus), static_cast<uint8_t>(S.Buses),
                                                static_cast<uint8_t>(S.Strategy), S.Tasks, S.Priorities,
                                                ScheduleOf(*ordinary), LoggedOptions(false));
    ASSERT_TRUE(scheduled.Complete);
    EXPECT_FALSE(scheduled.Stall.has_value());
    EXPECT_EQ(RunText(*scheduled.System, S.Priorities), expected);
}

// The order of names matters to the tests: the first file becomes Tasks[0], which choices address
// as task 1.
TTaskSet ExampleSet(const std::vector<std::string>& Names) {
    std::vector<std::string> files;
    files.reserve(Names.size());
    for (const std::string& name : Names)
        files.push_back(std::string(MVS_EXAMPLES) + "/" + name);
    return ReadTaskSet(files);
}

} // namespace

// Crosses one-task and several-task sets with four machines, from 1 x 1 to 6 x 3, and with each
// strategy number below StrategyCount.
TEST(ChosenRun, StrategysOwnChoicesGiveItsRunOnTheExamples) {
    const std::vector<std::vector<std::string>> sets = {
        {"F1.dat"},
        {"graph30.dat"},
        {"diamond.dat", "forkjoin.dat", "tree.dat"},
        {"chain.dat", "fanout.dat", "pipeline.dat", "unequal.dat"}};
    for (const auto& names : sets)
        for (const auto& [cpus, buses] : {std::pair{1, 1}, {2, 1}, {3, 2}, {6, 3}})
            for (int strategy = 0; strategy < StrategyCount; ++strategy) {
                // Aggregate initialisation follows the declaration order of TSetUp; Priorities is
                // not given and keeps its default.
                TSetUp s{cpus, buses, strategy, ExampleSet(names)};
                SCOPED_TRACE(names.front() + ", " + std::to_string(cpus) + " processors, " +
                             std::to_string(buses) + " buses, strategy " + std::to_string(strategy));
                ExpectSameAsStrategy(s);
                // Leaves at the first failing set-up, so the trace names one configuration instead
                // of burying it under the rest.
                if (HasFailure())
                    return;
            }
}

TEST(ChosenRun, StrategysOwnChoicesGiveItsRunOnRandomTaskSets) {
    // The fixed seed gives the same 60 sets on each execution. Adding, removing or reordering a
    // draw below changes the sets that come after it.
    TRandom random(27);
    const std::vector<TGraphFamily>& families = GraphFamilies();
    for (int k = 0; k < 60; ++k) {
        TSetUp s;
        s.Cpus = random.Next(1, MaxCPUs);
        // The upper limit keeps the buses within both the processors drawn and MaxBuses. With 2
        // processors there are at most 2 buses.
        s.Buses = random.Next(1, std::min(s.Cpus, MaxBuses));
        s.Strategy = random.Next(0, StrategyCount - 1);
        const int count = random.Next(1, MaxTasks);
        for (int c = 1; c <= count; ++c) {
            const TGraphFamily family =
                families[static_cast<size_t>(random.Next(0, static_cast<int>(families.size()) - 1))];
            s.Tasks.Tasks.push_back(MakeTask("task" + std::to_string(c) + ".dat",
                                             GenerateGraph(family, DefaultGeneratorOptions(family),
                                                           static_cast<uint64_t>(random.Next(1, 1000000)))));
        }
        // Holds 1 to count, shuffled below into a permutation, so no two tasks of the set share a
        // priority.
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 1);
        // Walks from the last place down and swaps each with a place at or before it. For three
        // tasks, j = 2 swaps with one of 0 to 2, then j = 1 with 0 or 1; for one task the loop
        // does not run.
        for (int j = count - 1; j > 0; --j)
            std::swap(order[static_cast<size_t>(j)], order[static_cast<size_t>(random.Next(0, j))]);
        // Priorities is indexed by task number from 1, order from 0. An order of 3, 1, 2 gives
        // task 1 priority 3, task 2 priority 1 and task 3 priority 2; entries outside 1 to count
        // keep their defaults.
        for (int p = 1; p <= count; ++p)
            s.Priorities[static_cast<size_t>(p)] = order[static_cast<size_t>(p - 1)];
        SCOPED_TRACE("set " + std::to_string(k) + ": " + std::to_string(s.Cpus) + " processors, " +
                     std::to_string(s.Buses) + " buses, strategy " + std::to_string(s.Strategy) + ", " +
                     std::to_string(count) + " tasks");
        // A drawn set may be impossible to model; the helper then expects RunError from the chosen
        // run as well instead of comparing texts.
        ExpectSameAsStrategy(s);
        if (HasFailure())
            return;
    }
}

// At the first decision every strategy meets the same state, so each pick is that strategy's first take.
TEST(ChosenRun, EachStrategysPickIsWhatThatStrategyTakes) {
    const TTaskSet tasks = ExampleSet({"diamond.dat", "forkjoin.dat", "tree.dat", "unequal.dat"});
    // With no choices given, the run stops at its first decision and Next describes it.
    const TChosenRunResult first = RunWithChoices(2, 1, StrategyMinTime, tasks, DefaultTaskPriorities(), {});
    ASSERT_TRUE(first.Next.has_value());
    const TDecisionPoint& point = *first.Next;
    EXPECT_EQ(point.Index, 0u);
    EXPECT_EQ(point.Time, 0);
    EXPECT_EQ(point.CPU, 1);
    // Four tasks, each with its first node ready, make four candidates. The assertion also
    // protects the indexing by pick further down.
    ASSERT_EQ(point.Candidates.size(), 4u);
    for (size_t c = 0; c < point.Candidates.size(); ++c) {
        const TDecisionCandidate& candidate = point.Candidates[c];
        EXPECT_EQ(candidate.TaskNo, c + 1);
        EXPECT_EQ(candidate.NodeNo, 1);
        // The facts shown with a candidate must be those of the node itself, read from the system
        // that stopped at this decision.
        const TNode& v = first.System->Node(candidate.TaskNo, candidate.NodeNo);
        EXPECT_EQ(candidate.Time, v.Time);
        EXPECT_EQ(candidate.SuccCount, v.SuccCount);
        EXPECT_EQ(candidate.InCriticalPath, v.InCriticalPath != 0);
    }
    // Each strategy gets a fresh system, since after the first take the runs may differ and later
    // picks would no longer be comparable.
    for (uint8_t s = 0; s < StrategyCount; ++s) {
        TDecisionSystem system(2, 1, s, tasks);
        system.SetKeepRunLog(true);
        system.Run();
        // The first take in the main events is the decision examined above: tick 0, processor 1.
        const auto take = std::find_if(system.RunLog()->Events().begin(), system.RunLog()->Events().end(),
                                       [](const TRunEvent& e) { return e.Kind == TRunEventKind::Take; });
        ASSERT_NE(take, system.RunLog()->Events().end());
        const TDecisionCandidate& pick = point.Candidates[point.Picks[s]];
        EXPECT_EQ(pick.TaskNo, take->TaskNo) << "strategy " << +s;
        EXPECT_EQ(pick.NodeNo, take->NodeNo) << "strategy " << +s;
    }
}

// Choices off the strategy's make another valid run: every node runs once, after its predecessors.
TEST(ChosenRun, OtherChoicesMakeAValidRun) {
    const TTaskSet tasks = ExampleSet({"diamond.dat", "forkjoin.dat", "tree.dat"});
    TChosenRun run(2, 1, StrategyCriticalPath, tasks);
    std::vector<TChoice> choices;
    // Keeps the test from passing emptily: had the first candidate been the strategy's pick each
    // time, this would be the strategy's run once more.
    bool differed = false;
    TChosenRunResult result = run.Run(choices);
    for (; !result.Complete; result = run.Run(choices)) {
        // A refused choice would stay in the list and the run would not complete, so the loop has
        // to be left here.
        ASSERT_TRUE(result.Refusal.Empty());
        const TDecisionPoint& point = *result.Next;
        // The first candidate, which the strategy does not always take.
        differed = differed || point.StrategyPick != 0;
        choices.push_back({point.Candidates.front().TaskNo, point.Candidates.front().NodeNo});
    }
    EXPECT_TRUE(differed);
    // Refers to the system held by run, which therefore has to stay alive for the checks below.
    const TDecisionSystem& system = run.System();
    for (int t = 1; t <= system.TaskCount(); ++t)
        for (int n = 1; n <= system.Task(t).NodeCount; ++n) {
            const TNode& v = system.Node(t, n);
            // Processors count from 1, so a value of at least 1 shows that the node was placed.
            EXPECT_GE(v.CPU, 1);
            // The span from start to end is exactly the node's own time, so it ran once without a
            // break.
            EXPECT_EQ(v.EndTime - v.StartTime, v.Time);
            // Preds is read from index 1. Equality is allowed: a node may start on the very tick
            // its predecessor ends.
            for (int k = 1; k <= v.PredCount; ++k)
                EXPECT_LE(system.Node(t, v.Preds[k]).EndTime, v.StartTime);
        }
    // The same choices again give the same run.
    const std::string text = [&] {
        // Processor and start time are enough to describe a node here, as its end was just shown
        // to follow from its time.
        std::ostringstream out;
        for (int t = 1; t <= system.TaskCount(); ++t)
            for (int n = 1; n <= system.Task(t).NodeCount; ++n)
                out << +system.Node(t, n).CPU << ' ' << system.Node(t, n).StartTime << '\n';
        return out.str();
    }();
    // Strategy, machine and priorities repeat those of the stepped run; this time the choices go
    // in together instead of one more per call.
    const TChosenRunResult again =
        RunWithChoices(2, 1, StrategyCriticalPath, tasks, DefaultTaskPriorities(), choices);
    ASSERT_TRUE(again.Complete);
    std::ostringstream out;
    // Must write the same fields in the same layout as the lambda above, or equal runs would
    // compare as different.
    for (int t = 1; t <= again.System->TaskCount(); ++t)
        for (int n = 1; n <= again.System->Task(t).NodeCount; ++n)
            out << +again.System->Node(t, n).CPU << ' ' << again.System->Node(t, n).StartTime << '\n';
    EXPECT_EQ(out.str(), text);
}

// Separates numbers that name no node from nodes that exist but cannot be taken now. The message's
// first three arguments are the choice's number counted from 1, its task and its node: a second
// choice of task 1, node 1 gives 2, 1, 1.
TEST(ChosenRun, AChoiceOffTheCandidatesIsRefused) {
    const TTaskSet tasks = ExampleSet({"diamond.dat", "forkjoin.dat"});
    // Node count of task 1, from which a case below builds the first number past the end.
    const uint8_t nodes = static_cast<uint8_t>(tasks.Tasks[0].Graph.NodeCount);
    struct TCase {
        const char* Name;
        std::vector<TChoice> Choices;
        TMessage Refusal;
    };
    const std::vector<TCase> cases = {
        {"no task 0", {{0, 1}}, TMessage(TMessageId::ChoiceUnknownNode, {1, 0, 1})},
        {"no third task", {{3, 1}}, TMessage(TMessageId::ChoiceUnknownNode, {1, 3, 1})},
        {"no node past the last",
         {{1, static_cast<uint8_t>(nodes + 1)}},
         TMessage(TMessageId::ChoiceUnknownNode, {1, 1, nodes + 1})},
        {"no node 0", {{2, 0}}, TMessage(TMessageId::ChoiceUnknownNode, {1, 2, 0})},
        {"a node not yet ready", {{1, 2}}, TMessage(TMessageId::ChoiceNotACandidate, {1, 1, 2, 0})},
        // The second processor's only candidate at tick 0 is taken without asking.
        {"a node taken already", {{1, 1}, {1, 1}}, TMessage(TMessageId::ChoiceNotACandidate, {2, 1, 1, 27})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TChosenRunResult result =
            RunWithChoices(2, 1, StrategyCriticalPath, tasks, DefaultTaskPriorities(), c.Choices);
        EXPECT_FALSE(result.Complete);
        EXPECT_EQ(result.Refusal, c.Refusal);
        ASSERT_TRUE(result.Next.has_value());
        // The decision the refused choice was for.
        EXPECT_EQ(result.Next->Index, c.Choices.size() - 1);
        // The refused choice does not count as taken: with two choices, the second refused, one is
        // taken and the run waits at decision 1.
        EXPECT_EQ(result.ChoicesTaken, c.Choices.size() - 1);
        EXPECT_FALSE(Text(result.Refusal, TLanguage::English).empty());
    }
}

// A choice off the strategy's is logged as the chooser's, naming the node the strategy would have taken.
TEST(ChosenRun, TheLogSaysAChoiceWasMadeByHand) {
    const TTaskSet tasks = ExampleSet({"diamond.dat", "forkjoin.dat"});
    // One processor and two tasks give a first decision with exactly two candidates, which the
    // selection below depends on.
    const TChosenRunResult first = RunWithChoices(1, 1, StrategyMaxTime, tasks, DefaultTaskPriorities(), {});
    ASSERT_TRUE(first.Next.has_value());
    const TDecisionPoint& point = *first.Next;
    ASSERT_EQ(point.Candidates.size(), 2u);
    // With two candidates, 1 minus the pick is the other index: 0 gives 1 and 1 gives 0.
    const TDecisionCandidate& other = point.Candidates[1 - point.StrategyPick];
    const TDecisionCandidate& pick = point.Candidates[point.StrategyPick];
    TChosenRunOptions options = LoggedOptions(false);
    const TChosenRunResult run = RunWithChoices(1, 1, StrategyMaxTime, tasks, DefaultTaskPriorities(),
                                                {{other.TaskNo, other.NodeNo}}, options);
    // One choice settles only the first decision, so the run stops at the next one, with the first
    // take already in its log.
    ASSERT_FALSE(run.Complete);
    const TRunLog& log = *run.System->RunLog();
    const auto take = std::find_if(log.Events().begin(), log.Events().end(),
                                   [](const TRunEvent& e) { return e.Kind == TRunEventKind::Take; });
    ASSERT_NE(take, log.Events().end());
    EXPECT_EQ(take->Rule, TTakeRule::Chosen);
    EXPECT_EQ(take->TaskNo, other.TaskNo);
    // Names the node the strategy preferred, not the one that was taken; the log text has to
    // mention it.
    const std::string strategyNode = NodeText(*run.System, pick.TaskNo, pick.NodeNo);
    // The default language is Russian. The match is exact, including the doubled spaces inside the
    // strategy's name.
    EXPECT_NE(EventText(*run.System, log, *take)
                  .find("выбор сделан вручную; стратегия «С  максимальным  "
                        "временем  выполнения» взяла бы " +
                        strategyNode),
              std::string::npos)
        << EventText(*run.System, log, *take);
    EXPECT_NE(EventText(*run.System, log, *take, TLanguage::English).find("would have taken"),
              std::string::npos);
}

// A stall reads as: this processor, its waiting node, the predecessor missing, the processor that
// holds it, and the node in front of it there. In the second case processor 1 waits at node 3 for
// node 2, which stands on processor 2 behind node 4, and node 4 in turn waits for node 3.
TEST(ChosenRun, AScheduleThatWaitsForItselfStalls) {
    // chain.dat is 1 → 2 → … → 7.
    const TTaskSet chain = ExampleSet({"chain.dat"});
    const auto node = [](int n) { return TChoice{1, static_cast<uint8_t>(n)}; };
    struct TCase {
        const char* Name;
        int Cpus;
        TSchedule Schedule;
        TScheduleStall Stall;
    };
    const std::vector<TCase> cases = {
        {"a predecessor later on the same processor",
         1,
         {{{node(1), node(3), node(2), node(4), node(5), node(6), node(7)}}},
         {1, node(3), node(2), 1, node(3)}},
        {"a predecessor behind another waiting node",
         2,
         {{{node(1), node(3), node(5), node(6), node(7)}, {node(4), node(2)}}},
         {1, node(3), node(2), 2, node(4)}},
        {"the last node first", 2, {{{node(7)}, {node(1), node(2), node(3), node(4), node(5), node(6)}}}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TScheduledRun run = RunSchedule(static_cast<uint8_t>(c.Cpus), 1, StrategyMinTime, chain,
                                              DefaultTaskPriorities(), c.Schedule);
        // An empty expected stall has CPU 0, which is no processor's number, and so marks the case
        // that must complete.
        if (c.Stall.CPU == 0) {
            // Waiting for a node another processor will get to is no stall.
            EXPECT_TRUE(run.Complete);
            // Node 7 stays on the processor the schedule gave it, though it waits there while
            // processor 2 runs nodes 1 to 6.
            EXPECT_EQ(run.System->Node(1, 7).CPU, 1);
            continue;
        }
        ASSERT_FALSE(run.Complete);
        ASSERT_TRUE(run.Stall.has_value());
        EXPECT_EQ(*run.Stall, c.Stall);
    }
    // A schedule for other processors or nodes is a caller's mistake.
    EXPECT_THROW(RunSchedule(2, 1, StrategyMinTime, chain, DefaultTaskPriorities(), {{{node(1)}}}),
                 std::invalid_argument);
    // The call above gives one order for two processors; here the chain ends at node 7, so node 8
    // names nothing.
    EXPECT_THROW(RunSchedule(1, 1, StrategyMinTime, chain, DefaultTaskPriorities(), {{{node(8)}}}),
                 std::invalid_argument);
}
