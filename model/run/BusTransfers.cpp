// Bus transfers: finding and releasing buses, the preliminary input requests and the main pass queue.
#include "DecisionSystemState.h"

#include <bit>

namespace mvs {

void TSystemState::ReleaseBus(int b) {
    TBus& bus = *FBuses[b];
    if (Log != nullptr) [[unlikely]]
        LogRelease(b);
    Record(bus);
    WorkingBuses &= ~(1u << b);
    // Ports and transfer queues are the main pass's; a preliminary request's buses leave them alone.
    if (Pass == MainPassNo && bus.Source >= 1 && bus.Source <= FCPUCount) {
        FCPUs[bus.Source]->PortBusy = 0;
        Wake(bus.Source);
        NotePending(bus.Source);
    }
    ClearBus(bus, b);
}

void TSystemState::ReleasePreliminaryBuses(uint32_t Buses) {
    // A preliminary request's bus only counts time: nothing is recorded and no port or queue waits on it.
    for (uint32_t m = Buses; m != 0; m &= m - 1) {
        const int b = std::countr_zero(m);
        if (Log != nullptr) [[unlikely]]
            LogRelease(b);
        ClearBus(*FBuses[b], b);
    }
    WorkingBuses &= ~Buses;
}

void TSystemState::RequestInputs(int i) {
    TCPU& cpu = *FCPUs[i];
    while (cpu.DonePrefix < cpu.Inputs.size() && cpu.Inputs[cpu.DonePrefix].Done == 1)
        ++cpu.DonePrefix;
    // Every producing processor offers a bus to the first record not done, so while a bus is free either that
    // record is set up or none could be: nothing is tried past it.
    uint32_t free = AllBuses & ~WorkingBuses;
    if (cpu.DonePrefix == cpu.Inputs.size() || free == 0 || ProducingCPUs == 0)
        return;
    TInputRec& input = cpu.Inputs[cpu.DonePrefix];
    // Every bus of the request carries the input's volume, so all of them end together.
    const uint16_t end = EndOfActivity(input.Volume);
    // One bus for every processor that has produced output so far, while free buses last; nothing is
    // released during the request.
    for (uint32_t m = ProducingCPUs; m != 0 && free != 0; m &= m - 1, free &= free - 1) {
        const int j = std::countr_zero(m), b = std::countr_zero(free);
        TBus& bus = *FBuses[b];
        const TOutputRec& output = FCPUs[j]->Outputs[1];
        StartBus(bus, b, j);
        bus.Dest = static_cast<uint8_t>(i);
        bus.TaskNo = output.TaskNo;
        bus.NodeNo = output.NodeNo;
        bus.PeerTaskNo = output.PeerTaskNo;
        bus.PeerNodeNo = output.PeerNodeNo;
        bus.FinishTime = end;
        FinishTimes[BusFinishBase + b] = end;
        if (Log != nullptr) [[unlikely]]
            LogInputSetUp(i, j, b, input);
    }
    LastTransferEnd[i] = end;
    input.Done = 1;
    InputState[i] = 1;
    MayTake[i] = 1;
}

bool TSystemState::BusyPortMarksInput(int i) const {
    const TCPU& cpu = *FCPUs[i];
    const int h = static_cast<int>(cpu.Transfers.size()) - 1;
    const TTransferRec& r = cpu.Transfers[1];
    if (r.PeerNodeNo > r.NodeNo)
        return false;
    const int c = FTasks[r.TaskNo]->Nodes[r.NodeNo].PredCount;
    return 1 > h - c && StartedInputs[r.TaskNo][r.NodeNo] == c;
}

void TSystemState::StartTransfer(int i) {
    TCPU& cpu = *FCPUs[i];
    const int h = static_cast<int>(cpu.Transfers.size()) - 1;
    if (h == 0)
        return;
    // A busy port ends the scan at the first record: only an own input there can still be marked.
    if (cpu.PortBusy != 0) {
        const TTransferRec& r = cpu.Transfers[1];
        if (r.PeerNodeNo > r.NodeNo && NextBus[i] > FBusCount)
            NextBus[i] = 1;
        if (BusyPortMarksInput(i))
            InputState[i] = 1;
        if (Log != nullptr) [[unlikely]]
            LogWaiting(i, cpu.StartedPrefix, TTransferWait::PortBusy, PortBus(i));
        QuietPorts |= 1u << i;
        return;
    }
    SleepingCPUs &= ~(1u << i);
    PassStartedPrefix(cpu);
    if (cpu.StartedPrefix > static_cast<size_t>(h))
        return;
    if (cpu.StartedPrefixHasOutput && FindFreeBus() == 0) {
        if (Log != nullptr) [[unlikely]]
            LogWaiting(i, cpu.StartedPrefix, TTransferWait::AllBusesBusy, 0);
        Sleep(i, 1);
        return;
    }
    // The buses a scan that starts nothing waited on; it changes nothing then.
    uint32_t waitsOn = 0;
    for (int k = static_cast<int>(cpu.StartedPrefix); k <= h; ++k) {
        TTransferRec& r = cpu.Transfers[k];
        const int t = r.TaskNo, o = r.NodeNo, p = r.PeerNodeNo;
        const bool output = p > o;
        int c = 0;
        int candidate;
        if (output) {
            if (NextBus[i] > FBusCount)
                NextBus[i] = 1;
            candidate = BusFree(NextBus[i]) ? NextBus[i] : FindFreeBus();
        } else {
            // A node's own input records are the last c of the queue until it finishes.
            c = Node(t, o).PredCount;
            const int edgeBus = EdgeBus[t][o][p];
            const bool edgeBusFree = BusFree(edgeBus);
            if (k > h - c) {
                candidate = edgeBusFree ? edgeBus : WaitBus;
                if (Log != nullptr && !edgeBusFree && r.Started == 0) [[unlikely]]
                    LogWaiting(i, k, TTransferWait::ArcBusBusy, edgeBus);
                if (!edgeBusFree && edgeBus >= 1 && edgeBus <= FBusCount)
                    waitsOn |= 1u << edgeBus;
            } else {
                candidate = edgeBus;
            }
        }
        const bool ownInput = !output && k > h - c;
        if (candidate == 0) {
            if (ownInput && StartedInputs[t][o] == c)
                InputState[i] = 1;
            // An output waits for any bus, an input for its sender's write.
            if (Log != nullptr) [[unlikely]]
                LogWaiting(i, k, TTransferWait::AllBusesBusy, 0);
            Sleep(i, output ? waitsOn | 1 : waitsOn);
            return;
        }
        if (r.Started == 1 || candidate == WaitBus)
            continue;

        const int b = candidate;
        TBus& bus = *FBuses[b];
        cpu.PortBusy = 1;
        Record(bus);
        StartBus(bus, b, i);
        bus.TaskNo = r.TaskNo;
        bus.NodeNo = r.NodeNo;
        bus.PeerTaskNo = r.PeerTaskNo;
        bus.PeerNodeNo = r.PeerNodeNo;
        if (Log != nullptr) [[unlikely]]
            LogTransfer(TRunEventKind::TransferStarted, i, b, r);
        if (output) {
            EdgeBus[t][p][o] = b; // the receiver reads from this bus
            SleepingCPUs &= ~(1u << Node(t, p).CPU);
            NextBus[i] = b + 1;
        } else {
            ++StartedInputs[t][o];
        }
        ++StartedTransfers[t][o];
        if (StartedTransfers[t][o] == NeededTransfers[t][o] && Node(t, o).SuccCount > 0)
            CompleteNode(i, t, o);
        SetBusFinish(bus, b, EndOfActivity(r.Volume));
        LastTransferEnd[i] = bus.FinishTime;
        r.Started = 1;
        // The rest of the queue waits for the port.
        if (Log != nullptr) [[unlikely]]
            LogWaiting(i, cpu.StartedPrefix, TTransferWait::PortBusy, b);
        if (StartedInputs[t][o] == c && (k == h || ownInput))
            InputState[i] = 1;
        // The next turn, with the port busy, changes nothing when it would mark nothing new.
        if (InputState[i] == 1 || !BusyPortMarksInput(i))
            QuietPorts |= 1u << i;
        return;
    }
    Sleep(i, waitsOn);
}

} // namespace mvs
