// Random well-formed task sets on random systems: every run keeps the invariants a run has by construction,
// or ends in one of the failures its configuration allows.
#include "../RunInvariants.h"
#include "../RunLogReplay.h"
#include "CriticalPath.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "Random.h"
#include "TaskFile.h"
#include "TaskSet.h"
#include "ThreadSystems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <numeric>
#include <sstream>

using namespace mvs;

namespace {

// The sanitizers slow a run about fourfold; half the runs keep that build's test short.
#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultRuns = 2000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int DefaultRuns = 2000;
#else
constexpr int DefaultRuns = 4000;
#endif
#else
constexpr int DefaultRuns = 4000;
#endif

// MVS_STRESS_RUNS overrides the number of runs, e.g. for a long search for faults.
int RunCount() {
    if (const char* text = std::getenv("MVS_STRESS_RUNS"))
        return std::max(1, std::atoi(text));
    return DefaultRuns;
}

constexpr uint64_t FixedSeed = 20240611;

// MVS_STRESS_SEED picks other task sets than the fixed ones.
uint64_t Seed() {
    if (const char* text = std::getenv("MVS_STRESS_SEED"))
        return std::strtoull(text, nullptr, 10);
    return FixedSeed;
}

// What a run's tasks look like as a whole: most are small and quick; some have long nodes or heavy arcs,
// so that a task may pass the analysis's bound or the run the clock's limit.
struct TShape {
    bool LongTimes = false;
    int HeavyArcs = 0; // percent of arcs with volumes 100..255
    int MaxDensity = 40;
    bool SingleNodes = false;
};

struct TRandomTask {
    int N = 0;
    std::vector<std::vector<int>> Volume; // [from][to], 1-based, 0 = no arc
    std::vector<int> Time;                // 1-based
};

// Node 1 the only entry, node N the only exit, arcs from lower to higher numbers: every node but 1 gets a
// predecessor below it and every node but N a successor above it, and some more arcs at random.
TRandomTask MakeRandomTask(TRandom& random, const TShape& shape) {
    TRandomTask task;
    task.N = shape.SingleNodes ? 1 : random.Chance(10) ? random.Next(1, 3) : random.Next(1, MaxNodes);
    const int n = task.N;
    task.Volume.assign(n + 1, std::vector<int>(n + 1, 0));
    task.Time.assign(n + 1, 0);
    const int density = random.Next(0, shape.MaxDensity);
    auto volume = [&] {
        if (random.Chance(shape.HeavyArcs))
            return random.Chance(20) ? 255 : random.Next(100, 255);
        return random.Chance(5) ? random.Next(20, 60) : random.Next(1, 9);
    };
    for (int j = 2; j <= n; ++j)
        task.Volume[random.Next(1, j - 1)][j] = volume();
    for (int i = 1; i < n; ++i) {
        bool hasSucc = false;
        for (int j = i + 1; j <= n; ++j)
            hasSucc = hasSucc || task.Volume[i][j] != 0;
        if (!hasSucc)
            task.Volume[i][random.Next(i + 1, n)] = volume();
        for (int j = i + 1; j <= n; ++j)
            if (task.Volume[i][j] == 0 && random.Chance(density / std::max(1, j - i)))
                task.Volume[i][j] = volume();
    }
    for (int k = 1; k <= n; ++k) {
        if (random.Chance(5))
            task.Time[k] = 0;
        else if (shape.LongTimes)
            task.Time[k] = random.Chance(10) ? 2000 : random.Next(1, 2000);
        else
            task.Time[k] = random.Next(1, random.Chance(10) ? 200 : 20);
    }
    return task;
}

std::string TaskText(const TRandomTask& task) {
    std::ostringstream text;
    text << task.N << "\r\n";
    for (int i = 1; i <= task.N; ++i)
        for (int j = 1; j <= task.N; ++j)
            text << task.Volume[i][j] << (j < task.N ? " " : "\r\n");
    for (int k = 1; k <= task.N; ++k)
        text << task.Time[k] << (k < task.N ? " " : "\r\n");
    return text.str();
}

// The task's time on one processor, counted from what was generated rather than from what was read.
long long GeneratedTime(const TRandomTask& task) {
    long long time = 0;
    for (int i = 1; i <= task.N; ++i) {
        time += task.Time[i];
        for (int j = 1; j <= task.N; ++j)
            time += 2LL * task.Volume[i][j];
    }
    return time;
}

bool HasArcs(const TRandomTask& task) {
    return task.N > 1;
}

// How the runs ended, so the test can tell that it reached every outcome it accepts.
struct TOutcomes {
    int Completed = 0;
    int CompletedWithoutBuses = 0;
    int Rejected = 0;
    int OverTheClock = 0;
    int WithoutBuses = 0;
};

// One run of the random test: its system, its tasks as generated and as written, their priorities.
struct TStressRun {
    int Cpus = 0;
    int Buses = 0;
    int Strategy = 0;
    int TaskCount = 0;
    std::vector<TRandomTask> Generated;
    std::vector<std::string> Texts;
    TTaskSet Set;
    TTaskPriorities Priorities{};
    // The run's number, configuration and tasks, for a failure to name.
    std::string Description(int Run) const {
        std::ostringstream trace;
        trace << "run " << Run << ": " << Cpus << " processors, " << Buses << " buses, strategy " << Strategy
              << ", priorities";
        for (int p = 1; p <= TaskCount; ++p)
            trace << " " << Priorities[p];
        for (int c = 0; c < TaskCount; ++c)
            trace << "\ntask " << c + 1 << ":\n" << Texts[c];
        return trace.str();
    }
};

TStressRun MakeStressRun(TRandom& random) {
    TStressRun r;
    r.Cpus = random.Next(1, MaxCPUs);
    r.Buses = random.Chance(10) ? 0 : random.Next(1, r.Cpus);
    r.Strategy = random.Next(0, StrategyCount - 1);
    TShape shape;
    shape.LongTimes = random.Chance(6);
    shape.HeavyArcs = random.Chance(10) ? random.Next(5, 30) : 0;
    // Long nodes and dense heavy arcs: some tasks pass the analysis's bound, some come close to it.
    if (random.Chance(2)) {
        shape.LongTimes = true;
        shape.HeavyArcs = 100;
        shape.MaxDensity = 100;
    }
    shape.SingleNodes = r.Buses == 0 && random.Chance(50);

    r.TaskCount = random.Next(1, MaxTasks);
    for (int c = 1; c <= r.TaskCount; ++c) {
        r.Generated.push_back(MakeRandomTask(random, shape));
        r.Texts.push_back(TaskText(r.Generated.back()));
        const std::string name = "task" + std::to_string(c) + ".dat";
        r.Set.Tasks.push_back(MakeTask(name, *ParseTaskFile(r.Texts.back(), name)));
    }
    r.Priorities = DefaultTaskPriorities();
    std::vector<int> order(r.TaskCount);
    std::iota(order.begin(), order.end(), 1);
    for (int k = r.TaskCount - 1; k > 0; --k)
        std::swap(order[k], order[random.Next(0, k)]);
    for (int p = 1; p <= r.TaskCount; ++p)
        r.Priorities[p] = order[p - 1];
    return r;
}

} // namespace

TEST(Stress, RandomTaskSetsKeepTheRunInvariants) {
    TRandom random(Seed());
    const int runs = RunCount();
    TOutcomes outcomes;
    for (int run = 1; run <= runs; ++run) {
        const TStressRun r = MakeStressRun(random);
        const int cpus = r.Cpus, buses = r.Buses, strategy = r.Strategy, taskCount = r.TaskCount;
        const std::vector<TRandomTask>& generated = r.Generated;
        const TTaskSet& set = r.Set;
        const TTaskPriorities& priorities = r.Priorities;
        SCOPED_TRACE(r.Description(run));

        const bool tooLong = std::any_of(generated.begin(), generated.end(), [](const TRandomTask& task) {
            return GeneratedTime(task) > MaxClock;
        });
        const bool arcs = std::any_of(generated.begin(), generated.end(), HasArcs);
        long long work = 0;
        for (const TRandomTask& task : generated)
            work += GeneratedTime(task);
        EXPECT_EQ(checks::WorkOfAllTasks(set), work);
        try {
            TDecisionSystem system(static_cast<uint8_t>(cpus), static_cast<uint8_t>(buses),
                                   static_cast<uint8_t>(strategy), set, priorities);
            EXPECT_FALSE(tooLong) << "the analysis took a task longer than " << MaxClock
                                  << " on one processor";
            for (int c = 1; c <= taskCount; ++c) {
                const TTaskGraph& graph = system.Task(priorities[c]);
                ASSERT_EQ(graph.NodeCount, generated[c - 1].N)
                    << "task " << c << " in slot " << priorities[c];
                for (int k = 1; k <= graph.NodeCount; ++k)
                    ASSERT_EQ(graph.Nodes[k].Time, generated[c - 1].Time[k]) << "task " << c << " node " << k;
            }
            // Every third run keeps its decision log, which must rebuild it.
            const bool logged = run % 3 == 0;
            system.SetKeepRunLog(logged);
            system.Run();
            EXPECT_FALSE(buses == 0 && arcs) << "data moved without a bus";
            EXPECT_EQ(checks::RunFault(system), "");
            if (logged) {
                const checks::TReplay replay = checks::ReplayRunLog(system, *system.RunLog());
                EXPECT_EQ(replay.Problem, "");
                for (int i = 1; i <= cpus; ++i)
                    EXPECT_EQ(replay.CPULines[i - 1], system.CPU(i).TimeLine) << "processor " << i;
                for (int b = 1; b <= buses; ++b)
                    EXPECT_EQ(replay.BusLines[b - 1], system.Bus(b).TimeLine) << "bus " << b;
            }
            ++(buses == 0 ? outcomes.CompletedWithoutBuses : outcomes.Completed);
        } catch (const TaskFileError& error) {
            EXPECT_TRUE(tooLong) << "a well-formed task was rejected: " << error.what();
            ++outcomes.Rejected;
        } catch (const ClockLimitError& error) {
            EXPECT_GE(work, NoEvent) << "the tasks take " << work
                                     << " ticks on one processor, yet: " << error.what();
            ++outcomes.OverTheClock;
        } catch (const RunError& error) {
            EXPECT_TRUE(buses == 0 && arcs) << "a well-formed task set failed: " << error.what();
            ++outcomes.WithoutBuses;
        }
        // The first failing run says enough; the rest would repeat it.
        if (HasFailure())
            return;
    }
    // A generator that no longer reaches an outcome would leave its checks untried.
    if (runs >= 1000) {
        EXPECT_GT(outcomes.Completed, runs / 2);
        EXPECT_GT(outcomes.CompletedWithoutBuses, 0);
        EXPECT_GT(outcomes.Rejected, 0);
        EXPECT_GT(outcomes.OverTheClock, 0);
        EXPECT_GT(outcomes.WithoutBuses, 0);
    }
    std::cout << "completed " << outcomes.Completed << ", completed without buses "
              << outcomes.CompletedWithoutBuses << ", rejected " << outcomes.Rejected << ", over the clock "
              << outcomes.OverTheClock << ", failed without buses " << outcomes.WithoutBuses << "\n";
}

namespace {

// Everything a run shows, or the failure it ended in.
struct TRunOutcome {
    std::string Failure;
    uint16_t TotalTime = 0;
    double CPULoad = 0, BusLoad = 0;
    std::vector<TTimeLine> Lines;
    std::vector<double> Loads;
    std::vector<std::array<int, 3>> Nodes; // processor, start, end
    size_t LogEvents = 0;
    bool operator==(const TRunOutcome&) const = default;
};

TRunOutcome RunAndRead(TDecisionSystem& system, bool logged) {
    const TDecisionSystem& run = system;
    TRunOutcome outcome;
    system.SetKeepRunLog(logged);
    try {
        system.Run();
    } catch (const std::exception& error) {
        outcome.Failure = error.what();
        return outcome;
    }
    outcome.TotalTime = system.TotalTime();
    outcome.CPULoad = system.CPULoad();
    outcome.BusLoad = system.BusLoad();
    for (int i = 1; i <= system.CPUCount(); ++i) {
        outcome.Lines.push_back(system.CPU(i).TimeLine);
        outcome.Loads.push_back(system.CPU(i).Load);
    }
    for (int b = 1; b <= system.BusCount(); ++b) {
        outcome.Lines.push_back(system.Bus(b).TimeLine);
        outcome.Loads.push_back(system.Bus(b).Load);
    }
    for (int t = 1; t <= system.TaskCount(); ++t)
        for (int n = 1; n <= system.Task(t).NodeCount; ++n) {
            const TNode& v = run.Node(t, n);
            outcome.Nodes.push_back({v.CPU, v.StartTime, v.EndTime});
        }
    if (logged)
        outcome.LogEvents = system.RunLog()->Events().size();
    return outcome;
}

} // namespace

// The sweep and the search run one system a thread, reconfigured for each configuration: whatever the runs
// before left, including a run stopped by the clock or by a missing bus, a reconfigured system runs as a new
// one.
TEST(Stress, ReconfiguredSystemsRunAsNewOnes) {
    TRandom random(Seed() + 1);
    const int sets = std::max(1, RunCount() / 40);
    int completed = 0, failed = 0;
    for (int set = 1; set <= sets; ++set) {
        TShape shape;
        shape.LongTimes = random.Chance(15);
        shape.HeavyArcs = random.Chance(15) ? random.Next(5, 30) : 0;
        const int taskCount = random.Next(1, MaxTasks);
        TTaskSet tasks;
        std::ostringstream trace;
        for (int c = 1; c <= taskCount; ++c) {
            const std::string text = TaskText(MakeRandomTask(random, shape));
            const std::string name = "task" + std::to_string(c) + ".dat";
            trace << "task " << c << ":\n" << text;
            tasks.Tasks.push_back(MakeTask(name, *ParseTaskFile(text, name)));
        }
        // A set read for a sweep comes analysed; one made in memory leaves the analysis to the system.
        if (random.Chance(50))
            for (TTask& task : tasks.Tasks)
                try {
                    AnalyseTask(task);
                } catch (const TaskFileError&) {
                }
        SCOPED_TRACE(trace.str());
        TThreadSystems reused(TParallelOptions{1, {}}, 1);
        for (int k = 1; k <= 8; ++k) {
            const int cpus = random.Next(1, MaxCPUs);
            const int buses = random.Chance(15) ? 0 : random.Next(1, cpus);
            const uint8_t strategy = static_cast<uint8_t>(random.Next(0, StrategyCount - 1));
            const bool logged = random.Chance(30);
            SCOPED_TRACE("configuration " + std::to_string(k) + ": " + std::to_string(cpus) + " x " +
                         std::to_string(buses) + ", strategy " + std::to_string(strategy));
            std::unique_ptr<TDecisionSystem> fresh;
            try {
                fresh = std::make_unique<TDecisionSystem>(static_cast<uint8_t>(cpus),
                                                          static_cast<uint8_t>(buses), strategy, tasks);
            } catch (const TaskFileError&) {
                break; // a task the analysis rejects: no system to reuse
            }
            TDecisionSystem& again = reused.For(0, cpus, buses, strategy, tasks);
            const TRunOutcome expected = RunAndRead(*fresh, logged);
            const TRunOutcome got = RunAndRead(again, logged);
            ASSERT_EQ(got.Failure, expected.Failure);
            ASSERT_TRUE(got == expected);
            ++(expected.Failure.empty() ? completed : failed);
        }
    }
    // Runs stopped part-way leave the most behind: some must come before others.
    if (sets >= 50) {
        EXPECT_GT(failed, 0);
        EXPECT_GT(completed, failed);
    }
    std::cout << "reconfigured runs: completed " << completed << ", failed " << failed << "\n";
}

namespace {

// FNV-1a over 64 bits, fed value by value in a fixed byte order, so that a digest is the same on every
// machine.
class TDigest {
  public:
    void Add(uint64_t Value, int Bytes) {
        for (int k = 0; k < Bytes; ++k) {
            Hash ^= Value >> (8 * k) & 0xFF;
            Hash *= 0x100000001B3ULL;
        }
    }
    uint64_t Value() const { return Hash; }

  private:
    uint64_t Hash = 0xCBF29CE484222325ULL;
};

// How a run ended, as the digest counts it.
enum class TRunEnd : uint8_t { Completed, Rejected, OverTheClock, Failed };

// Every decision of a run: how it ended, where and when each node ran, and which processor took which node
// of which task at which tick, in both passes.
uint64_t DecisionDigest(const TStressRun& Run) {
    std::unique_ptr<TDecisionSystem> system;
    TRunEnd end = TRunEnd::Completed;
    try {
        system =
            std::make_unique<TDecisionSystem>(static_cast<uint8_t>(Run.Cpus), static_cast<uint8_t>(Run.Buses),
                                              static_cast<uint8_t>(Run.Strategy), Run.Set, Run.Priorities);
        system->SetKeepRunLog(true, true);
        system->Run();
    } catch (const TaskFileError&) {
        end = TRunEnd::Rejected;
    } catch (const ClockLimitError&) {
        end = TRunEnd::OverTheClock;
    } catch (const RunError&) {
        end = TRunEnd::Failed;
    }
    TDigest digest;
    digest.Add(static_cast<uint64_t>(end), 1);
    if (!system)
        return digest.Value();
    const TDecisionSystem& run = *system;
    for (int t = 1; t <= run.TaskCount(); ++t)
        for (int n = 1; n <= run.Task(t).NodeCount; ++n) {
            const TNode& v = run.Node(t, n);
            digest.Add(v.CPU, 1);
            digest.Add(v.StartTime, 2);
            digest.Add(v.EndTime, 2);
        }
    for (const std::vector<TRunEvent>* events : {&run.RunLog()->PreliminaryEvents(), &run.RunLog()->Events()})
        for (const TRunEvent& e : *events)
            if (e.Kind == TRunEventKind::Take) {
                digest.Add(e.Preliminary, 1);
                digest.Add(e.Time, 2);
                digest.Add(e.CPU, 1);
                digest.Add(e.TaskNo, 1);
                digest.Add(e.NodeNo, 1);
            }
    return digest.Value();
}

// One digest a line, run 1 first, after the comment lines.
std::vector<uint64_t> ReadDigests(const std::string& File) {
    std::vector<uint64_t> digests;
    std::ifstream in(File);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            digests.push_back(std::strtoull(line.c_str(), nullptr, 16));
    return digests;
}

} // namespace

// Every decision of the fixed-seed runs is pinned, so that a change that picks another node, valid as it may
// be, fails here and names the first run it changed. MVS_UPDATE_GOLDEN=1 rewrites the digests.
TEST(Stress, FixedRunsTakeThePinnedDecisions) {
    const std::string file = MVS_TEST_DATA "/model/StressDigests.txt";
    TRandom random(FixedSeed);
    if (std::getenv("MVS_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(file, std::ios::binary);
        out << "# FNV-1a 64 of every decision of the stress runs 1.." << DefaultRuns << " of seed "
            << FixedSeed
            << ", one run a line (tests/model/StressTest.cpp, MVS_UPDATE_GOLDEN=1 rewrites it).\n";
        for (int run = 1; run <= DefaultRuns; ++run)
            out << std::hex << std::setw(16) << std::setfill('0') << DecisionDigest(MakeStressRun(random))
                << "\n";
        ASSERT_TRUE(out.good()) << "cannot write " << file;
        return;
    }
    const std::vector<uint64_t> expected = ReadDigests(file);
    // The sanitizer build runs the first half of the runs.
    ASSERT_GE(expected.size(), static_cast<size_t>(DefaultRuns))
        << file << " holds " << expected.size() << " digests (MVS_UPDATE_GOLDEN=1 writes them)";
    for (int run = 1; run <= DefaultRuns; ++run) {
        const TStressRun r = MakeStressRun(random);
        const uint64_t got = DecisionDigest(r);
        if (got != expected[static_cast<size_t>(run - 1)]) {
            std::ostringstream digests;
            digests << std::hex << got << " where " << file << " has "
                    << expected[static_cast<size_t>(run - 1)];
            FAIL() << "the first run whose decisions changed, seed " << FixedSeed << ", "
                   << r.Description(run) << "\ndigest " << digests.str();
        }
    }
}
