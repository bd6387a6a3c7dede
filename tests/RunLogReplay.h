// Rebuilding a run from its decision log alone: the devices' time lines and the node table, with the
// checks that every logged decision was possible at its moment. Shared by the log tests and the stress test.
#pragma once

#include "DecisionSystem.h"
#include "RunLog.h"

#include <string>
#include <vector>

namespace mvs::checks {

// Steps through the logged events in order, holding what each processor and bus is doing now, and
// turns that into time lines by tick and a table of node starts and ends. When an event's time is
// later than the clock, the ticks in between are filled with the held state before the event may
// change it. Takes, starts, ends and transfers are checked against that state, and the first
// mismatch stays in Problem while the replay goes on. A caller has to look at Problem before
// relying on the lines and nodes.
struct TReplayedNode {
    int CPU = 0;
    // -1 until the replay meets the event, so a node that started at tick 0 differs from one that
    // never started.
    int Start = -1;
    int End = -1;
};

struct TReplay {
    std::vector<std::vector<TTimeSlot>> CPULines; // processor i at i - 1, entry 0 the placeholder
    std::vector<std::vector<TTimeSlot>> BusLines;
    std::vector<std::vector<TReplayedNode>> Nodes; // [slot][node]
    int LastTime = 0;
    // Empty when every event was possible when it was logged; else the first that was not.
    std::string Problem;
};

// Replays System's main pass from Log; TotalTime is the length the time lines are filled to.
inline TReplay ReplayRunLog(const TDecisionSystem& System, const TRunLog& Log) {
    TReplay replay;
    const int cpus = System.CPUCount(), buses = System.BusCount();
    // Indexed by device number from 1, so entry 0 stays unused.
    std::vector<TTimeSlot> cpuNow(cpus + 1, {0, 0, DeviceFree}), busNow(buses + 1, {0, 0, DeviceFree});
    // The processor whose transfer occupies each bus, 0 when none does; the port check below
    // relies on it.
    std::vector<int> busSource(buses + 1, 0);
    replay.CPULines.assign(cpus, std::vector<TTimeSlot>(1));
    replay.BusLines.assign(buses, std::vector<TTimeSlot>(1));
    replay.Nodes.resize(System.TaskCount() + 1);
    std::vector<std::vector<int>> ready(System.TaskCount() + 1), taken(System.TaskCount() + 1);
    for (int t = 1; t <= System.TaskCount(); ++t) {
        replay.Nodes[t].resize(System.Task(t).NodeCount + 1);
        ready[t].assign(System.Task(t).NodeCount + 1, 0);
        taken[t].assign(System.Task(t).NodeCount + 1, 0);
    }
    int now = 0;
    // resize leaves the entries already written and gives the new ones the state held now, so it
    // must run before the event changes that state. A node that starts at 3 and ends at 7 is
    // working in entries 4 to 7: the End event fills them first and then frees the processor.
    auto fillTo = [&](int time) {
        for (int i = 1; i <= cpus; ++i)
            replay.CPULines[i - 1].resize(time + 1, cpuNow[i]);
        for (int b = 1; b <= buses; ++b)
            replay.BusLines[b - 1].resize(time + 1, busNow[b]);
        now = time;
    };
    // Later mismatches may only follow from the first, so they do not replace it.
    auto fail = [&](const TRunEvent& e, const std::string& why) {
        if (replay.Problem.empty())
            replay.Problem = "tick " + std::to_string(e.Time) + ": " + why;
    };
    for (const TRunEvent& e : Log.Events()) {
        // An event with an earlier time is reported, but the clock stays and the event still acts
        // on the current state.
        if (e.Time < now)
            fail(e, "the clock went back");
        if (e.Time > now)
            fillTo(e.Time);
        const uint8_t t = e.TaskNo, n = e.NodeNo;
        switch (e.Kind) {
        // These change no device, yet their time has already moved the clock above.
        case TRunEventKind::Tick:
        case TRunEventKind::Complete:
        case TRunEventKind::TransferRequested:
            break;
        case TRunEventKind::Ready:
            ready[t][n] = 1;
            break;
        case TRunEventKind::Take: {
            if (cpuNow[e.CPU].Status != DeviceFree)
                fail(e, "a processor that is not free takes a node");
            if (!ready[t][n] || taken[t][n])
                fail(e, "a node not ready or already taken is taken");
            // The candidates are exactly the ready nodes no processor holds, in scan order.
            std::vector<TTakeCandidate> expected;
            // The comparison goes by position, so the same nodes in another order fail. The node
            // being taken is still in the list, as it is marked only afterwards. With 1/2 and 2/1
            // ready and 1/3 already held, the log must show 1/2, 2/1.
            for (int s = 1; s <= System.TaskCount(); ++s)
                for (int k = 1; k <= System.Task(s).NodeCount; ++k)
                    if (ready[s][k] && !taken[s][k])
                        expected.push_back({uint8_t(s), uint8_t(k), 0});
            const auto seen = Log.Candidates(e);
            bool same = seen.size() == expected.size();
            for (size_t k = 0; same && k < seen.size(); ++k)
                same = seen[k].TaskNo == expected[k].TaskNo && seen[k].NodeNo == expected[k].NodeNo;
            if (!same)
                fail(e, "the candidates are not the ready nodes");
            // Not cleared at the node's end, so a second take of it is reported even then.
            taken[t][n] = 1;
            cpuNow[e.CPU] = {t, n, DeviceWaiting};
            replay.Nodes[t][n].CPU = e.CPU;
            break;
        }
        case TRunEventKind::Start:
            // Task, node and status must all match, so a start needs an earlier take on the same
            // processor, and an end needs that start.
            if (cpuNow[e.CPU] != TTimeSlot{t, n, DeviceWaiting})
                fail(e, "a node starts on a processor that did not take it");
            cpuNow[e.CPU] = {t, n, DeviceWorking};
            replay.Nodes[t][n].Start = e.Time;
            break;
        case TRunEventKind::End:
            if (cpuNow[e.CPU] != TTimeSlot{t, n, DeviceWorking})
                fail(e, "a node ends that was not running there");
            cpuNow[e.CPU] = {0, 0, DeviceFree};
            replay.Nodes[t][n].End = e.Time;
            break;
        case TRunEventKind::TransferStarted:
            // The range is tested first because the number then indexes busNow. A refused transfer
            // leaves the bus as it was.
            if (e.Bus < 1 || e.Bus > buses || busNow[e.Bus].Status != DeviceFree)
                fail(e, "a transfer starts on a bus that is not free");
            else {
                busNow[e.Bus] = {t, n, DeviceWorking};
                busSource[e.Bus] = e.CPU;
            }
            break;
        case TRunEventKind::TransferWaiting:
            // With no buses at all the loop finds none free and the wait is accepted.
            if (e.Wait == TTransferWait::AllBusesBusy)
                for (int b = 1; b <= buses; ++b)
                    if (busNow[b].Status == DeviceFree)
                        fail(e, "a transfer waits for a bus while bus " + std::to_string(b) + " is free");
            if (e.Wait == TTransferWait::ArcBusBusy && (e.Bus < 1 || busNow[e.Bus].Status == DeviceFree))
                fail(e, "an input waits for a bus that is free");
            // Here Bus names the bus carrying the transfer that holds the port, so its recorded
            // source has to be the waiting processor.
            if (e.Wait == TTransferWait::PortBusy && (e.Bus < 1 || busSource[e.Bus] != e.CPU))
                fail(e, "a transfer waits for its processor's port while no transfer of it is on a bus");
            break;
        case TRunEventKind::TransferEnded:
            if (e.Bus < 1 || e.Bus > buses || busNow[e.Bus] != TTimeSlot{t, n, DeviceWorking})
                fail(e, "a transfer ends that was not on its bus");
            else {
                busNow[e.Bus] = {0, 0, DeviceFree};
                busSource[e.Bus] = 0;
            }
            break;
        }
    }
    // Read before the last fill, which moves now to TotalTime and leaves each line with exactly
    // TotalTime + 1 entries.
    replay.LastTime = now;
    fillTo(System.TotalTime());
    return replay;
}

} // namespace mvs::checks
