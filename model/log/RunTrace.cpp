// A finished run read back from its decision log.
#include "RunTrace.h"

#include <algorithm>

namespace mvs {

// Replays the log once, in order. Nodes has an unused entry 0 in both dimensions so that task and
// node numbers index it directly, while BusTransfers keeps bus b at b - 1.
TRunTrace::TRunTrace(const TDecisionSystem& System, const TRunLog& Log)
    : CPUCount(System.CPUCount()), Nodes(System.TaskCount() + 1), BusTransfers(System.BusCount()) {
    for (int t = 1; t <= System.TaskCount(); ++t)
        Nodes[t].resize(System.Task(t).NodeCount + 1);
    // The transfer on each bus now, until it ends.
    std::vector<int> onBus(System.BusCount() + 1, -1);
    for (const TRunEvent& e : Log.Events()) {
        // Stays null for events without a valid node, such as ticks. The node cases below
        // dereference it unchecked and rely on the skip that follows.
        TNodeTrace* node =
            e.TaskNo >= 1 && e.TaskNo < Nodes.size() && e.NodeNo >= 1 && e.NodeNo < Nodes[e.TaskNo].size()
                ? &Nodes[e.TaskNo][e.NodeNo]
                : nullptr;
        const bool aboutNode = e.Kind == TRunEventKind::Ready || e.Kind == TRunEventKind::Take ||
                               e.Kind == TRunEventKind::Start || e.Kind == TRunEventKind::End ||
                               e.Kind == TRunEventKind::Complete;
        if (aboutNode && node == nullptr)
            continue;
        switch (e.Kind) {
        case TRunEventKind::Ready:
            node->ReadyAt = e.Time;
            break;
        case TRunEventKind::Take:
            node->TakenAt = e.Time;
            node->CPU = e.CPU;
            break;
        case TRunEventKind::Start:
            node->StartAt = e.Time;
            break;
        case TRunEventKind::End:
            node->EndAt = e.Time;
            break;
        case TRunEventKind::Complete:
            node->CompleteAt = e.Time;
            break;
        case TRunEventKind::TransferStarted:
            if (e.Bus >= 1 && e.Bus <= System.BusCount()) {
                // The index is taken before the record is appended: with 4 transfers stored, the
                // new one becomes number 4. Swapping the steps would point one past it.
                onBus[e.Bus] = static_cast<int>(FTransfers.size());
                BusTransfers[e.Bus - 1].push_back(onBus[e.Bus]);
                FTransfers.push_back(
                    {e.Bus, e.CPU, e.PeerCPU, e.TaskNo, e.NodeNo, e.PeerNodeNo, e.Write, e.Time, -1});
            }
            break;
        case TRunEventKind::TransferEnded:
            // An end with no open transfer on its bus is ignored. A transfer whose end never comes
            // keeps To at -1, which StateAt reads as still on the bus.
            if (e.Bus >= 1 && e.Bus <= System.BusCount() && onBus[e.Bus] >= 0) {
                FTransfers[onBus[e.Bus]].To = e.Time;
                onBus[e.Bus] = -1;
            }
            break;
        default:
            break;
        }
    }
}

std::vector<int> TRunTrace::InputTransfers(int TaskNo, int NodeNo) const {
    std::vector<int> inputs;
    for (size_t k = 0; k < FTransfers.size(); ++k) {
        const TTransferTrace& r = FTransfers[k];
        if (r.TaskNo != TaskNo)
            continue;
        // For node 3 this keeps a write from node 1 to 3 and node 3's read from 1, but not node
        // 3's own write to 5.
        if ((r.Write && r.PeerNodeNo == NodeNo) || (!r.Write && r.NodeNo == NodeNo))
            inputs.push_back(static_cast<int>(k));
    }
    return inputs;
}

// Derived afresh from the stored ticks on each call, so ticks may be asked for in any order.
TTickState TRunTrace::StateAt(int Tick) const {
    TTickState state;
    state.Tick = Tick;
    state.CPUs.assign(CPUCount, {0, 0, DeviceFree});
    for (size_t t = 1; t < Nodes.size(); ++t)
        for (size_t n = 1; n < Nodes[t].size(); ++n) {
            const TNodeTrace& node = Nodes[t][n];
            const TNodeRef ref{static_cast<uint8_t>(t), static_cast<uint8_t>(n)};
            const bool taken = node.TakenAt >= 0 && node.TakenAt <= Tick;
            // Ready at 4 and taken at 6 means listed at ticks 4 and 5, but no longer at 6.
            if (node.ReadyAt >= 0 && node.ReadyAt <= Tick && !taken)
                state.Ready.push_back(ref);
            // A node ending at Tick has already left its processor. If one ends at 9 and another
            // is taken there at 9, only the second claims the slot.
            if (!taken || (node.EndAt >= 0 && node.EndAt <= Tick) || node.CPU < 1 || node.CPU > CPUCount)
                continue;
            const bool started = node.StartAt >= 0 && node.StartAt <= Tick;
            state.CPUs[node.CPU - 1] = {ref.TaskNo, ref.NodeNo, started ? DeviceWorking : DeviceWaiting};
            if (!started)
                state.WaitingForData.push_back(ref);
        }
    state.Buses.assign(BusTransfers.size(), -1);
    for (size_t b = 0; b < BusTransfers.size(); ++b) {
        // The binary search needs start ticks in ascending order, which holds because transfers
        // are appended in log order.
        const std::vector<int>& onBus = BusTransfers[b];
        // The last transfer started by Tick, if it is still on the bus.
        const auto after = std::upper_bound(onBus.begin(), onBus.end(), Tick,
                                            [this](int T, int k) { return T < FTransfers[k].From; });
        if (after == onBus.begin())
            continue;
        const TTransferTrace& last = FTransfers[*(after - 1)];
        // A transfer ending at Tick has freed the bus. With transfers over 2 to 5 and 5 to 8, tick
        // 5 shows the second and tick 8 shows none.
        if (last.To < 0 || last.To > Tick)
            state.Buses[b] = *(after - 1);
    }
    return state;
}

} // namespace mvs
