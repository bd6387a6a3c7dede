// Random well-formed task sets on random systems: every run keeps the invariants a run has by construction.
#include "DecisionSystem.h"
#include "Errors.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// MVS_STRESS_SEED picks other task sets than the fixed ones.
uint64_t Seed() {
    if (const char* text = std::getenv("MVS_STRESS_SEED"))
        return std::strtoull(text, nullptr, 10);
    return 20240611;
}

// A small generator of our own, so the same seed gives the same runs with every standard library.
class TRandom {
  public:
    explicit TRandom(uint64_t seed) : State(seed) {}
    // A number from lo to hi inclusive.
    int Next(int lo, int hi) {
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + static_cast<int>((State >> 33) % static_cast<uint64_t>(hi - lo + 1));
    }
    bool Chance(int percent) { return Next(1, 100) <= percent; }

  private:
    uint64_t State;
};

struct TRandomTask {
    int N = 0;
    std::vector<std::vector<int>> Volume; // [from][to], 1-based, 0 = no arc
    std::vector<int> Time;                // 1-based
};

// Node 1 the only entry, node N the only exit, arcs from lower to higher numbers: every node but 1 gets a
// predecessor below it and every node but N a successor above it, and some more arcs at random.
TRandomTask MakeTask(TRandom& random) {
    TRandomTask task;
    task.N = random.Chance(10) ? random.Next(1, 3) : random.Next(1, MaxVertices);
    const int n = task.N;
    task.Volume.assign(n + 1, std::vector<int>(n + 1, 0));
    task.Time.assign(n + 1, 0);
    const int density = random.Next(0, 40);
    auto volume = [&] { return random.Chance(5) ? random.Next(20, 60) : random.Next(1, 9); };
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
    for (int k = 1; k <= n; ++k)
        task.Time[k] = random.Chance(5) ? 0 : random.Next(1, random.Chance(10) ? 200 : 20);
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

// The invariants of one finished run, reported with the device and tick where they break.
void ExpectRunInvariants(const TTestSystem& s) {
    const size_t ticks = s.TotalTime();
    int largestMinTime = 0;
    int lastEnd = 0;
    for (int t = 1; t <= s.TaskCount(); ++t) {
        largestMinTime = std::max<int>(largestMinTime, s.Tasks[t]->MinTime);
        for (int n = 1; n <= s.Tasks[t]->VertexCount; ++n) {
            const TVertex& v = s.Vertex(t, n);
            SCOPED_TRACE(testing::Message() << "task slot " << t << " node " << n);
            EXPECT_EQ(v.State, VertexComplete);
            ASSERT_GE(v.CPU, 1);
            ASSERT_LE(v.CPU, s.CPUCount());
            ASSERT_LE(v.StartTime, v.EndTime);
            EXPECT_EQ(v.EndTime - v.StartTime, v.Time);
            lastEnd = std::max<int>(lastEnd, v.EndTime);
            for (int k = 1; k <= v.PredCount; ++k) {
                const TVertex& pred = s.Vertex(t, v.Preds[k]);
                EXPECT_GE(v.StartTime, pred.EndTime + 2 * v.PredVolumes[k])
                    << "predecessor " << int(v.Preds[k]);
            }
            ASSERT_LE(v.EndTime, ticks);
            for (size_t k = v.StartTime + 1u; k <= v.EndTime; ++k)
                ASSERT_EQ(s.CPUs[v.CPU]->TimeLine[k], (TTimeSlot{uint8_t(t), uint8_t(n), DeviceWorking}))
                    << "processor " << int(v.CPU) << " tick " << k;
        }
    }
    EXPECT_GE(s.TotalTime(), largestMinTime);
    // Every transfer ends before its receiver starts, so the run ends with its last node.
    EXPECT_EQ(s.TotalTime(), lastEnd);

    auto validNode = [&](const TTimeSlot& slot) {
        return slot.TaskNo >= 1 && slot.TaskNo <= s.TaskCount() && slot.VertexNo >= 1 &&
               slot.VertexNo <= s.Tasks[slot.TaskNo]->VertexCount;
    };
    double cpuSum = 0;
    for (int i = 1; i <= s.CPUCount(); ++i) {
        const TCPU& cpu = *s.CPUs[i];
        SCOPED_TRACE(testing::Message() << "processor " << i);
        ASSERT_EQ(cpu.TimeLine.size(), ticks + 1);
        EXPECT_GE(cpu.Load, 0);
        EXPECT_LE(cpu.Load, 100);
        cpuSum += cpu.Load;
        for (size_t k = 1; k <= ticks; ++k) {
            const TTimeSlot& slot = cpu.TimeLine[k];
            if (slot.Status == DeviceFree) {
                ASSERT_EQ(slot, (TTimeSlot{0, 0, DeviceFree})) << "tick " << k;
                continue;
            }
            ASSERT_TRUE(slot.Status == DeviceWorking || slot.Status == DeviceWaiting) << "tick " << k;
            ASSERT_TRUE(validNode(slot)) << "tick " << k;
            // One node per processor and tick: a working tick belongs to the execution of the node it names.
            const TVertex& v = s.Vertex(slot.TaskNo, slot.VertexNo);
            if (slot.Status == DeviceWorking)
                ASSERT_TRUE(v.CPU == i && v.StartTime < k && k <= v.EndTime)
                    << "tick " << k << " names node " << int(slot.VertexNo) << " of slot " << int(slot.TaskNo)
                    << " run on " << int(v.CPU) << " from " << v.StartTime << " to " << v.EndTime;
            else
                ASSERT_TRUE(v.CPU == i && k <= v.StartTime) << "waiting tick " << k;
        }
    }
    EXPECT_NEAR(s.CPULoad(), cpuSum / s.CPUCount(), 1e-9);

    // Bus ticks owned by each node: an arc is written by its sender and read by its receiver, each for its
    // volume, never while the owner executes.
    std::vector<std::vector<int>> busTicks(s.TaskCount() + 1, std::vector<int>(MaxVertices + 1, 0));
    double busSum = 0;
    for (int b = 1; b <= s.BusCount(); ++b) {
        const TBus& bus = *s.Buses[b];
        SCOPED_TRACE(testing::Message() << "bus " << b);
        ASSERT_EQ(bus.TimeLine.size(), ticks + 1);
        EXPECT_GE(bus.Load, 0);
        EXPECT_LE(bus.Load, 100);
        busSum += bus.Load;
        for (size_t k = 1; k <= ticks; ++k) {
            const TTimeSlot& slot = bus.TimeLine[k];
            if (slot.Status == DeviceFree) {
                ASSERT_EQ(slot, (TTimeSlot{0, 0, DeviceFree})) << "tick " << k;
                continue;
            }
            ASSERT_EQ(slot.Status, DeviceWorking) << "tick " << k;
            ASSERT_TRUE(validNode(slot)) << "tick " << k;
            const TVertex& v = s.Vertex(slot.TaskNo, slot.VertexNo);
            ASSERT_TRUE(k <= v.StartTime || k > v.EndTime)
                << "tick " << k << " carries data of node " << int(slot.VertexNo) << " while it executes";
            ++busTicks[slot.TaskNo][slot.VertexNo];
        }
    }
    EXPECT_NEAR(s.BusLoad(), s.BusCount() > 0 ? busSum / s.BusCount() : 0, 1e-9);
    for (int t = 1; t <= s.TaskCount(); ++t)
        for (int n = 1; n <= s.Tasks[t]->VertexCount; ++n) {
            const TVertex& v = s.Vertex(t, n);
            int expected = 0;
            for (int k = 1; k <= v.PredCount; ++k)
                expected += v.PredVolumes[k];
            for (int k = 1; k <= v.SuccCount; ++k)
                expected += v.SuccVolumes[k];
            EXPECT_EQ(busTicks[t][n], expected) << "bus ticks of node " << n << " of slot " << t;
        }
}

} // namespace

TEST(Stress, RandomTaskSetsKeepTheRunInvariants) {
    TTaskFolder folder;
    TRandom random(Seed());
    const int runs = RunCount();
    for (int run = 1; run <= runs; ++run) {
        const int taskCount = random.Next(1, MaxTasks);
        std::vector<std::string> files, texts;
        for (int c = 1; c <= taskCount; ++c) {
            texts.push_back(TaskText(MakeTask(random)));
            files.push_back(folder.WriteRaw("task" + std::to_string(c) + ".dat", texts.back()));
        }
        const int cpus = random.Next(1, MaxCPUs);
        const int buses = random.Next(1, cpus);
        const int strategy = random.Next(0, StrategyCount - 1);
        TTaskPriorities priorities = DefaultTaskPriorities();
        std::vector<int> order(taskCount);
        std::iota(order.begin(), order.end(), 1);
        for (int k = taskCount - 1; k > 0; --k)
            std::swap(order[k], order[random.Next(0, k)]);
        for (int p = 1; p <= taskCount; ++p)
            priorities[p] = order[p - 1];

        std::ostringstream trace;
        trace << "run " << run << ": " << cpus << " processors, " << buses << " buses, strategy " << strategy
              << ", priorities";
        for (int p = 1; p <= taskCount; ++p)
            trace << " " << priorities[p];
        for (int c = 0; c < taskCount; ++c)
            trace << "\ntask " << c + 1 << ":\n" << texts[c];
        SCOPED_TRACE(trace.str());
        try {
            TTestSystem system(cpus, buses, taskCount, strategy, files, priorities);
            system.PreliminaryPass();
            system.MainPass();
            ExpectRunInvariants(system);
        } catch (const MvsError& error) {
            ADD_FAILURE() << "a well-formed task set failed: " << error.what();
        }
        // The first failing run says enough; the rest would repeat it.
        if (HasFailure())
            return;
    }
}
