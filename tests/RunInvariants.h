// What every finished run keeps, read from the devices' time lines and the node table; shared by the
// stress test and the run fuzz target.
#pragma once

#include "DecisionSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace mvs::checks {

// A task's time on one processor with every arc moved over a bus: the bound the analysis holds to MaxClock.
inline long long OneProcessorTime(const TTaskGraph& Graph) {
    long long time = 0;
    for (int k = 1; k <= Graph.NodeCount; ++k) {
        const TNode& v = Graph.Nodes[k];
        time += v.Time;
        for (int s = 1; s <= v.SuccCount; ++s)
            time += 2LL * v.SuccVolumes[s];
    }
    return time;
}

// Every tick some device works and each activity is done once, so no run of these tasks outlasts the sum of
// their times on one processor; a run may meet the clock's limit only when that sum reaches it.
inline long long WorkOfAllTasks(const TTaskSet& Set) {
    long long work = 0;
    for (const TTask& task : Set.Tasks)
        work += OneProcessorTime(task.Graph);
    return work;
}

namespace detail {

struct TTick {
    int Tick = 0;
    int Bus = 0;
};

// One arc's write as the sender's bus ticks show it.
struct TWrite {
    int Bus = 0;
    int End = 0; // last tick
    int Volume = 0;
};

class TFault {
  public:
    bool Found() { return Text.tellp() > 0; }
    std::ostringstream& Report() { return Text; }
    std::string Str() const { return Text.str(); }

  private:
    std::ostringstream Text;
};

// Ticks[From..From+Volume-1] are consecutive ticks of one bus: one transfer.
inline bool OneTransfer(const std::vector<TTick>& Ticks, size_t From, int Volume) {
    if (From + static_cast<size_t>(Volume) > Ticks.size())
        return false;
    for (size_t k = From + 1; k < From + static_cast<size_t>(Volume); ++k)
        if (Ticks[k].Bus != Ticks[From].Bus || Ticks[k].Tick != Ticks[k - 1].Tick + 1)
            return false;
    return true;
}

// Whether a receiver's read ticks (in time order) split into one read per incoming arc, each from the bus
// the arc was written to and begun after its write ended. Arcs of one bus and volume are interchangeable
// once both are written, so only the first of them is tried at a position.
inline bool ReadsMatchWrites(const std::vector<TTick>& Reads, const std::vector<TWrite>& Arcs) {
    std::vector<bool> used(Arcs.size(), false);
    std::function<bool(size_t)> match = [&](size_t from) {
        if (from == Reads.size())
            return std::find(used.begin(), used.end(), false) == used.end();
        for (size_t a = 0; a < Arcs.size(); ++a) {
            const TWrite& arc = Arcs[a];
            if (used[a] || arc.Bus != Reads[from].Bus || arc.End >= Reads[from].Tick ||
                !OneTransfer(Reads, from, arc.Volume))
                continue;
            bool tried = false;
            for (size_t e = 0; e < a && !tried; ++e)
                tried = !used[e] && Arcs[e].Bus == arc.Bus && Arcs[e].Volume == arc.Volume &&
                        Arcs[e].End < Reads[from].Tick;
            if (tried)
                continue;
            used[a] = true;
            if (match(from + static_cast<size_t>(arc.Volume)))
                return true;
            used[a] = false;
        }
        return false;
    };
    return match(0);
}

} // namespace detail

// The first invariant the finished run breaks, with the device and tick where it breaks; empty when it
// keeps them all.
inline std::string RunFault(const TDecisionSystem& s) {
    using detail::TTick;
    using detail::TWrite;
    detail::TFault fault;
    const int ticks = s.TotalTime();
    const int tasks = s.TaskCount();
    auto validNode = [&](const TTimeSlot& slot) {
        return slot.TaskNo >= 1 && slot.TaskNo <= tasks && slot.NodeNo >= 1 &&
               slot.NodeNo <= s.Task(slot.TaskNo).NodeCount;
    };
    auto node = [&](const TTimeSlot& slot) -> const TNode& { return s.Node(slot.TaskNo, slot.NodeNo); };

    // The node table.
    int lastEnd = 0;
    int largestMinTime = 0;
    for (int t = 1; t <= tasks; ++t) {
        largestMinTime = std::max<int>(largestMinTime, s.Task(t).MinTime);
        for (int n = 1; n <= s.Task(t).NodeCount; ++n) {
            const TNode& v = s.Node(t, n);
            std::ostringstream& out = fault.Report();
            if (v.State != NodeComplete)
                out << "node " << n << " of slot " << t << " is not complete";
            else if (v.CPU < 1 || v.CPU > s.CPUCount())
                out << "node " << n << " of slot " << t << " has processor " << int(v.CPU);
            else if (v.StartTime + v.Time != v.EndTime)
                out << "node " << n << " of slot " << t << " runs from " << v.StartTime << " to " << v.EndTime
                    << " for a time of " << v.Time;
            else if (v.EndTime > ticks)
                out << "node " << n << " of slot " << t << " ends at " << v.EndTime << " after the run";
            for (int k = 1; k <= v.PredCount && !fault.Found(); ++k)
                if (v.StartTime < s.Node(t, v.Preds[k]).EndTime + 2 * v.PredVolumes[k])
                    out << "node " << n << " of slot " << t << " starts at " << v.StartTime
                        << ", before the data of node " << int(v.Preds[k]) << " can have arrived";
            if (fault.Found())
                return fault.Str();
            lastEnd = std::max<int>(lastEnd, v.EndTime);
        }
    }
    // Every transfer ends before its receiver starts, so the run ends with its last node.
    if (ticks != lastEnd)
        fault.Report() << "the run ends at " << ticks << ", its last node at " << lastEnd;
    else if (ticks < largestMinTime)
        fault.Report() << "the run ends at " << ticks << ", before the critical path of " << largestMinTime;
    else if (ticks >= NoEvent)
        fault.Report() << "the run ends at " << ticks << ", past the clock's limit";
    if (fault.Found())
        return fault.Str();

    std::vector<bool> someoneWorks(static_cast<size_t>(ticks) + 1, false);
    auto checkLoad = [&](const TDevice& device, const char* kind, int number) {
        int busy = 0;
        for (int k = 1; k <= ticks; ++k)
            if (device.TimeLine[k].Status == DeviceWorking) {
                ++busy;
                someoneWorks[k] = true;
            }
        const double expected = ticks == 0 ? 0 : static_cast<double>(busy) / ticks * 100;
        if (std::abs(device.Load - expected) > 1e-9 * std::max(1.0, expected))
            fault.Report() << kind << " " << number << " has load " << device.Load << ", its time line "
                           << expected << " (" << busy << " of " << ticks << " ticks)";
    };

    // Processors: each node's ticks are one block on its own processor, waiting, then working for its time.
    std::vector<std::vector<int>> firstTick(tasks + 1, std::vector<int>(MaxNodes + 1, 0));
    std::vector<std::vector<int>> nodeTicks(tasks + 1, std::vector<int>(MaxNodes + 1, 0));
    std::vector<std::vector<int>> workTicks(tasks + 1, std::vector<int>(MaxNodes + 1, 0));
    double cpuSum = 0;
    for (int i = 1; i <= s.CPUCount(); ++i) {
        const TCPU& cpu = s.CPU(i);
        if (cpu.TimeLine.size() != static_cast<size_t>(ticks) + 1)
            fault.Report() << "processor " << i << " has " << cpu.TimeLine.size() - 1 << " ticks, the run "
                           << ticks;
        for (int k = 1; k <= ticks && !fault.Found(); ++k) {
            const TTimeSlot& slot = cpu.TimeLine[k];
            std::ostringstream& out = fault.Report();
            if (slot.Status == DeviceFree) {
                if (slot != TTimeSlot{0, 0, DeviceFree})
                    out << "processor " << i << " tick " << k << " is free but names node "
                        << int(slot.NodeNo) << " of slot " << int(slot.TaskNo);
                continue;
            }
            if (slot.Status != DeviceWorking && slot.Status != DeviceWaiting)
                out << "processor " << i << " tick " << k << " has status " << int(slot.Status);
            else if (!validNode(slot))
                out << "processor " << i << " tick " << k << " names node " << int(slot.NodeNo) << " of slot "
                    << int(slot.TaskNo);
            else if (node(slot).CPU != i)
                out << "processor " << i << " tick " << k << " names node " << int(slot.NodeNo) << " of slot "
                    << int(slot.TaskNo) << ", which runs on processor " << int(node(slot).CPU);
            else if (slot.Status == DeviceWorking && (k <= node(slot).StartTime || k > node(slot).EndTime))
                out << "processor " << i << " works on node " << int(slot.NodeNo) << " of slot "
                    << int(slot.TaskNo) << " in tick " << k << ", outside its run from "
                    << node(slot).StartTime << " to " << node(slot).EndTime;
            else if (slot.Status == DeviceWaiting && k > node(slot).StartTime)
                out << "processor " << i << " waits for node " << int(slot.NodeNo) << " of slot "
                    << int(slot.TaskNo) << " in tick " << k << ", after its start at "
                    << node(slot).StartTime;
            if (fault.Found())
                break;
            int& first = firstTick[slot.TaskNo][slot.NodeNo];
            if (first == 0)
                first = k;
            ++nodeTicks[slot.TaskNo][slot.NodeNo];
            if (slot.Status == DeviceWorking)
                ++workTicks[slot.TaskNo][slot.NodeNo];
        }
        if (fault.Found())
            return fault.Str();
        checkLoad(cpu, "processor", i);
        cpuSum += cpu.Load;
    }
    for (int t = 1; t <= tasks && !fault.Found(); ++t)
        for (int n = 1; n <= s.Task(t).NodeCount && !fault.Found(); ++n) {
            const TNode& v = s.Node(t, n);
            if (workTicks[t][n] != v.Time)
                fault.Report() << "node " << n << " of slot " << t << " works " << workTicks[t][n]
                               << " ticks for a time of " << v.Time;
            else if (nodeTicks[t][n] > 0 && nodeTicks[t][n] != v.EndTime - firstTick[t][n] + 1)
                fault.Report() << "the ticks of node " << n << " of slot " << t << " on processor "
                               << int(v.CPU) << " from " << firstTick[t][n] << " to " << v.EndTime
                               << " are broken";
        }
    if (fault.Found())
        return fault.Str();
    if (std::abs(s.CPULoad() - cpuSum / s.CPUCount()) > 1e-9)
        return "the average processor load " + std::to_string(s.CPULoad()) +
               " is not the processors' average";

    // Buses. A bus tick names the node of the processor that drives the transfer: the sender's node while
    // it writes, the receiver's node while it reads. So the node's processor is the one whose port is in
    // use; ticks before the node starts are its reads, ticks after it ends its writes.
    std::vector<std::vector<std::vector<TTick>>> reads(tasks + 1,
                                                       std::vector<std::vector<TTick>>(MaxNodes + 1));
    std::vector<std::vector<std::vector<TTick>>> writes(tasks + 1,
                                                        std::vector<std::vector<TTick>>(MaxNodes + 1));
    double busSum = 0;
    for (int b = 1; b <= s.BusCount(); ++b) {
        const TBus& bus = s.Bus(b);
        if (bus.TimeLine.size() != static_cast<size_t>(ticks) + 1)
            return "bus " + std::to_string(b) + " has " + std::to_string(bus.TimeLine.size() - 1) +
                   " ticks, the run " + std::to_string(ticks);
        checkLoad(bus, "bus", b);
        if (fault.Found())
            return fault.Str();
        busSum += bus.Load;
    }
    if (std::abs(s.BusLoad() - (s.BusCount() > 0 ? busSum / s.BusCount() : 0)) > 1e-9)
        return "the average bus load " + std::to_string(s.BusLoad()) + " is not the buses' average";
    std::vector<int> portInUse(s.CPUCount() + 1, 0); // the last tick each processor drove a transfer
    for (int k = 1; k <= ticks; ++k) {
        if (!someoneWorks[k])
            return "no device works in tick " + std::to_string(k);
        for (int b = 1; b <= s.BusCount(); ++b) {
            const TTimeSlot& slot = s.Bus(b).TimeLine[k];
            std::ostringstream& out = fault.Report();
            if (slot.Status == DeviceFree) {
                if (slot != TTimeSlot{0, 0, DeviceFree})
                    out << "bus " << b << " tick " << k << " is free but names node " << int(slot.NodeNo)
                        << " of slot " << int(slot.TaskNo);
                if (fault.Found())
                    return fault.Str();
                continue;
            }
            if (slot.Status != DeviceWorking)
                out << "bus " << b << " tick " << k << " has status " << int(slot.Status);
            else if (!validNode(slot))
                out << "bus " << b << " tick " << k << " names node " << int(slot.NodeNo) << " of slot "
                    << int(slot.TaskNo);
            else if (k > node(slot).StartTime && k <= node(slot).EndTime)
                out << "bus " << b << " tick " << k << " carries data of node " << int(slot.NodeNo)
                    << " of slot " << int(slot.TaskNo) << " while it executes";
            else if (portInUse[node(slot).CPU] == k)
                out << "processor " << int(node(slot).CPU) << " takes part in two transfers in tick " << k;
            else if (k <= node(slot).StartTime &&
                     s.CPU(node(slot).CPU).TimeLine[k] != TTimeSlot{slot.TaskNo, slot.NodeNo, DeviceWaiting})
                out << "bus " << b << " reads for node " << int(slot.NodeNo) << " of slot "
                    << int(slot.TaskNo) << " in tick " << k << " while its processor " << int(node(slot).CPU)
                    << " does not wait for it";
            if (fault.Found())
                return fault.Str();
            portInUse[node(slot).CPU] = k;
            (k <= node(slot).StartTime ? reads : writes)[slot.TaskNo][slot.NodeNo].push_back({k, b});
        }
    }

    // Arcs: a sender writes its outputs one after another in the order of its successors, each as one
    // transfer; the receiver reads each from the bus it was written to, after the write.
    for (int t = 1; t <= tasks; ++t) {
        const TTaskGraph& g = s.Task(t);
        // [receiver][predecessor index]
        std::vector<std::vector<TWrite>> arcs(MaxNodes + 1);
        for (int n = 1; n <= g.NodeCount; ++n)
            arcs[n].resize(g.Nodes[n].PredCount);
        for (int p = 1; p <= g.NodeCount; ++p) {
            const TNode& v = g.Nodes[p];
            const std::vector<TTick>& w = writes[t][p];
            int volume = 0;
            for (int k = 1; k <= v.SuccCount; ++k)
                volume += v.SuccVolumes[k];
            if (static_cast<int>(w.size()) != volume)
                return "node " + std::to_string(p) + " of slot " + std::to_string(t) + " writes " +
                       std::to_string(w.size()) + " ticks for outputs of " + std::to_string(volume);
            size_t from = 0;
            for (int k = 1; k <= v.SuccCount; ++k) {
                if (!detail::OneTransfer(w, from, v.SuccVolumes[k]))
                    return "the write from node " + std::to_string(p) + " to node " +
                           std::to_string(v.Succs[k]) + " of slot " + std::to_string(t) + " from tick " +
                           std::to_string(w[from].Tick) +
                           " is not one transfer on one bus, after the writes to the successors before it";
                const TNode& receiver = g.Nodes[v.Succs[k]];
                for (int q = 1; q <= receiver.PredCount; ++q)
                    if (receiver.Preds[q] == p)
                        arcs[v.Succs[k]][q - 1] = {w[from].Bus, w[from + v.SuccVolumes[k] - 1].Tick,
                                                   v.SuccVolumes[k]};
                from += v.SuccVolumes[k];
            }
        }
        for (int n = 1; n <= g.NodeCount; ++n) {
            const std::vector<TTick>& r = reads[t][n];
            int volume = 0;
            for (int k = 1; k <= g.Nodes[n].PredCount; ++k)
                volume += g.Nodes[n].PredVolumes[k];
            if (static_cast<int>(r.size()) != volume)
                return "node " + std::to_string(n) + " of slot " + std::to_string(t) + " reads " +
                       std::to_string(r.size()) + " ticks for inputs of " + std::to_string(volume);
            if (!detail::ReadsMatchWrites(r, arcs[n]))
                return "the reads of node " + std::to_string(n) + " of slot " + std::to_string(t) +
                       " are not one read of each input from the bus it was written to, after the write";
        }
    }
    return {};
}

} // namespace mvs::checks
