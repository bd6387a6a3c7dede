// The two passes and their step: processor turns, the clock, releases, completions.
#include "DecisionSystem.h"

#include "Errors.h"

#include <bit>
#include <string>

namespace mvs {

namespace {
// Drives the simulation. Each pass repeats Step until AllDone; a step gives the processors a turn
// in number order, moves the clock to the nearest finish time, handles the devices due then and
// marks newly ready nodes. A processor goes from free to waiting in TakeVertex, to working in
// StartVertex and back to free in FinishVertex. The preliminary pass must come first, since it
// assigns the processors that the main pass uses to address data.
constexpr uint8_t PreliminaryPassNo = 0;
constexpr uint8_t MainPassNo = 1;
} // namespace

void TDecisionSystem::ThrowClockLimit() {
    throw ClockLimitError("Время моделирования превышает " + std::to_string(NoEvent - 1) + " тактов");
}

void TDecisionSystem::PreliminaryPass() {
    Pass = PreliminaryPassNo;
    NodesSetByHand();
    while (!AllDone())
        Step();
}

// Runs the model again from tick 0 and works out its results. The order at the end matters: the
// devices are recorded up to the final tick, then each load is taken from the recorded ticks, then
// the loads are averaged.
void TDecisionSystem::MainPass() {
    ResetForMainPass();
    Pass = MainPassNo;
    // Taking a node shuts the gate, and ResetForMainPass does not touch the gates the preliminary
    // pass left.
    for (int i = 1; i <= FCPUCount; ++i)
        MayTake[i] = 1;
    while (!AllDone())
        Step();
    FTotalTime = CurrentTime;
    RecordAllDevices();
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->VertexCount; ++n) {
            NeededTransfers[t][n] = 0;
            StartedTransfers[t][n] = 0;
        }
    for (int i = 1; i <= FCPUCount; ++i)
        FCPUs[i]->CalcLoad();
    for (int b = 1; b <= FBusCount; ++b)
        FBuses[b]->CalcLoad();
    CalcAverageLoads();
}

void TDecisionSystem::Step() {
    for (int i = 1; i <= FCPUCount; ++i) {
        TCPU& cpu = *FCPUs[i];
        // A free processor takes nothing while its gate is shut, nor while the eligible nodes are those it
        // last found none among.
        const bool mayTake = MayTake[i] == 1 && NoneEligibleAt != EligibleChanges;
        if (Pass == PreliminaryPassNo) {
            if (cpu.Status == DeviceFree) {
                InputState[i] = 0;
                if (mayTake && TakeVertex(i) && !StartVertex(i))
                    RequestInputs(i);
            } else if (cpu.Status == DeviceWaiting) {
                if (!StartVertex(i))
                    RequestInputs(i);
            }
        } else {
            if (cpu.Status == DeviceFree) {
                InputState[i] = 0;
                if (mayTake && TakeVertex(i))
                    StartVertex(i);
            } else if (cpu.Status == DeviceWaiting) {
                StartVertex(i);
            }
            // An executing processor still sends and receives the data of its earlier nodes.
            if (TransfersPending(cpu))
                StartTransfer(i);
        }
    }
    // Releases and completions change no other device's status or finish time, so the devices due are
    // those the clock found.
    const TDueDevices due = AdvanceClock();
    // m &= m - 1 clears the lowest set bit, so mask 6 handles device 1 and then device 2.
    for (uint32_t m = due.Buses; m != 0; m &= m - 1)
        ReleaseBus(std::countr_zero(m));
    for (uint32_t m = due.CPUs; m != 0; m &= m - 1)
        FinishVertex(std::countr_zero(m));
    // Comes after the completions of this step, so the nodes they free can be taken in the next
    // one.
    if (FullReadyScan || !CompletedSinceUpdate.empty())
        UpdateReady();
}

// Picks a node for processor i and leaves the processor waiting for its data; returns false when
// there is nothing to take. The node's incoming arcs become input requests in the preliminary pass
// and reads to transfer in the main pass.
bool TDecisionSystem::TakeVertex(int i) {
    TCPU& cpu = *FCPUs[i];
    const bool knownNone = MayTake[i] == 1 && NoneEligibleAt == EligibleChanges;
    const TVertexRef chosen = knownNone ? TVertexRef{} : SelectFrom(i, Eligible);
    if (chosen.TaskNo == 0 || chosen.VertexNo == 0) {
        // SelectFrom also finds nothing when the gate is shut, which tells nothing about the
        // eligible nodes, so only an open gate may mark this set as empty.
        if (MayTake[i] == 1)
            NoneEligibleAt = EligibleChanges;
        if (cpu.Status != DeviceFree) {
            Record(cpu);
            cpu.Status = DeviceFree;
        }
        WorkingCPUs &= ~(1u << i);
        return false;
    }
    ++EligibleChanges;
    const int t = chosen.TaskNo, n = chosen.VertexNo;
    // Record must see the old node and status, as the span that ends here is stored with them.
    Record(cpu);
    cpu.TaskNo = chosen.TaskNo;
    cpu.VertexNo = chosen.VertexNo;
    TVertex& v = Vertex(t, n);
    v.Taken = 1;
    UpdateEligible(t, n);
    MayTake[i] = 0;
    // The node's processor is the one that ran it in the main pass, so tables and diagram agree.
    if (v.CPU == 0 || Pass == MainPassNo)
        v.CPU = static_cast<uint8_t>(i);
    if (Pass == PreliminaryPassNo && n > 1)
        for (int k = 1; k <= v.PredCount; ++k)
            cpu.Inputs.push_back({chosen.TaskNo, v.Preds[k], chosen.TaskNo, chosen.VertexNo,
                                  static_cast<uint8_t>(v.PredVolumes[k]), 0});
    if (Pass == MainPassNo)
        for (int k = 1; k <= v.PredCount; ++k)
            cpu.Transfers.push_back({chosen.TaskNo, chosen.VertexNo, chosen.TaskNo, v.Preds[k],
                                     Vertex(t, v.Preds[k]).CPU, static_cast<uint8_t>(v.PredVolumes[k]), 0});
    cpu.Status = DeviceWaiting;
    WorkingCPUs &= ~(1u << i);
    return true;
}

// Starts the taken node if its data is there; otherwise leaves the processor waiting and returns
// false, to be tried again at a later step.
bool TDecisionSystem::StartVertex(int i) {
    TCPU& cpu = *FCPUs[i];
    const bool ok = CheckInputs(i);
    cpu.DataArrived = ok ? 1 : 0;
    if (ok) {
        Record(cpu);
        TVertex& v = Vertex(cpu.TaskNo, cpu.VertexNo);
        cpu.FinishTime = EndOfActivity(v.Time);
        cpu.Status = DeviceWorking;
        WorkingCPUs |= 1u << i;
        v.StartTime = CurrentTime;
        return true;
    }
    // Recorded only on a change, so repeated failed attempts do not split the waiting time.
    if (cpu.Status != DeviceWaiting) {
        Record(cpu);
        cpu.Status = DeviceWaiting;
    }
    WorkingCPUs &= ~(1u << i);
    cpu.FinishTime = 0;
    return false;
}

// The entry node needs no data. Another node may start only at the tick its last transfer ends:
// with LastTransferEnd at 12, the check fails at 13.
bool TDecisionSystem::CheckInputs(int i) {
    const int n = FCPUs[i]->VertexNo;
    const bool arrived = n == 1 || (InputState[i] == 1 && LastTransferEnd[i] == CurrentTime);
    // In the preliminary pass an entry node does not hold its processor's gate; in the main pass
    // CompleteVertex opens it.
    if (n == 1 && Pass == PreliminaryPassNo)
        MayTake[i] = 1;
    return arrived;
}

// Drops what was worked out step by step: the next UpdateReady scans all nodes, AllDone starts
// from the first node, and the new EligibleChanges lets processors search again.
void TDecisionSystem::NodesChanged() {
    FullReadyScan = true;
    CompletedSinceUpdate.clear();
    DoneTask = DoneVertex = 1;
    ++EligibleChanges;
}

void TDecisionSystem::MarkComplete(int t, int n) {
    Vertex(t, n).State = VertexComplete;
    UpdateEligible(t, n);
    CompletedSinceUpdate.push_back({static_cast<uint8_t>(t), static_cast<uint8_t>(n)});
}

void TDecisionSystem::CompleteVertex(int i, int t, int n) {
    MarkComplete(t, n);
    // A completed entry node lets every processor take the next node.
    if (n == 1)
        for (int j = 1; j <= FCPUCount; ++j)
            MayTake[j] = 1;
    MayTake[i] = 1;
}

// Ends the node's execution and frees the processor. The preliminary pass completes the node at
// once; the main pass does so here only for a node without successors.
void TDecisionSystem::FinishVertex(int i) {
    TCPU& cpu = *FCPUs[i];
    const int t = cpu.TaskNo, n = cpu.VertexNo;
    TVertex& v = Vertex(t, n);
    if (Pass == PreliminaryPassNo)
        MarkComplete(t, n);
    else if (v.SuccCount == 0)
        CompleteVertex(i, t, n);
    v.EndTime = CurrentTime;
    Record(cpu);
    for (int k = 1; k <= v.SuccCount; ++k)
        cpu.Outputs.push_back({cpu.TaskNo, cpu.VertexNo, cpu.TaskNo, v.Succs[k]});
    // The peer is the successor's processor; for a successor not yet taken, that is the one from
    // the preliminary pass.
    if (Pass == MainPassNo)
        for (int k = 1; k <= v.SuccCount; ++k)
            cpu.Transfers.push_back({cpu.TaskNo, cpu.VertexNo, cpu.TaskNo, v.Succs[k],
                                     Vertex(t, v.Succs[k]).CPU, static_cast<uint8_t>(v.SuccVolumes[k]), 0});
    cpu.TaskNo = 0;
    cpu.VertexNo = 0;
    cpu.Status = DeviceFree;
    WorkingCPUs &= ~(1u << i);
    cpu.FinishTime = 0;
    cpu.DataArrived = 0;
    InputState[i] = 0;
}

void TDecisionSystem::UpdateReady() {
    auto update = [&](int t, int n) {
        TVertex& v = Vertex(t, n);
        // Predecessors never become incomplete again, so only waiting nodes can change.
        if (n < 2 || v.State != VertexWaiting)
            return;
        for (int k = 1; k <= v.PredCount; ++k)
            if (Vertex(t, v.Preds[k]).State != VertexComplete)
                return;
        v.State = VertexReady;
        UpdateEligible(t, n);
        ++EligibleChanges;
    };
    // The full scan follows NodesChanged; otherwise only successors of newly completed nodes can
    // have become ready.
    if (FullReadyScan) {
        FullReadyScan = false;
        for (int t = 1; t <= FTaskCount; ++t)
            for (int n = 2; n <= FTasks[t]->VertexCount; ++n)
                update(t, n);
    } else {
        for (const TVertexRef done : CompletedSinceUpdate) {
            const TVertex& v = Vertex(done.TaskNo, done.VertexNo);
            for (int k = 1; k <= v.SuccCount; ++k)
                update(done.TaskNo, v.Succs[k]);
        }
    }
    CompletedSinceUpdate.clear();
}

// Resumes at the first node not known to be complete, so nodes already passed are not read again;
// this needs a complete node to stay so until NodesChanged resets the cursor.
bool TDecisionSystem::AllDone() const {
    for (; DoneTask <= FTaskCount; ++DoneTask, DoneVertex = 1)
        for (; DoneVertex <= FTasks[DoneTask]->VertexCount; ++DoneVertex)
            if (Vertex(DoneTask, DoneVertex).State != VertexComplete)
                return false;
    return true;
}

// Finds the nearest finish time among the working devices and returns those that share it. With
// processors 1 to 3 finishing at 7, 5 and 5 and bus 1 at 5, the clock goes to 5, due.CPUs is 12
// (bits 2 and 3) and due.Buses is 2 (bit 1).
TDecisionSystem::TDueDevices TDecisionSystem::AdvanceClock() {
    int next = NoEvent;
    TDueDevices due;
    auto consider = [&](const TDevice& device, int k, uint32_t& mask) {
        if (device.FinishTime < next) {
            // An earlier finish discards the devices gathered for the later one, of both kinds.
            next = device.FinishTime;
            due = {};
        }
        if (device.FinishTime == next)
            mask |= 1u << k;
    };
    for (uint32_t m = WorkingCPUs; m != 0; m &= m - 1)
        consider(*FCPUs[std::countr_zero(m)], std::countr_zero(m), due.CPUs);
    for (uint32_t m = WorkingBuses; m != 0; m &= m - 1)
        consider(*FBuses[std::countr_zero(m)], std::countr_zero(m), due.Buses);
    // Nothing busy and nothing taken: no later step can differ from this one.
    if (WorkingCPUs == 0 && WorkingBuses == 0)
        throw RunError(FBusCount == 0
                           ? "Моделирование не может продолжаться: передача данных невозможна без шин"
                           : "Моделирование не может продолжаться: ни одно устройство не занято");
    CurrentTime = static_cast<uint16_t>(next);
    return due;
}

// Returns the clock, devices and node states to the start but keeps each node's CPU, which
// FinishVertex reads for successors not yet taken.
void TDecisionSystem::ResetForMainPass() {
    CurrentTime = 0;
    for (int i = 1; i <= FCPUCount; ++i) {
        TCPU& cpu = *FCPUs[i];
        cpu.PortBusy = 0;
        cpu.Status = DeviceFree;
        cpu.FinishTime = 0;
        cpu.Outputs = EmptyList<TOutputRec>();
        cpu.Transfers = EmptyList<TTransferRec>();
        cpu.Inputs = EmptyList<TInputRec>();
        cpu.StartedPrefix = cpu.DonePrefix = 1;
        cpu.StartedPrefixHasOutput = false;
        cpu.TimeLine = EmptyList<TTimeSlot>();
        cpu.RecordedTicks = cpu.BusyTicks = 0;
        cpu.RecordedTo = 0;
        cpu.DataArrived = 0;
        cpu.TaskNo = 0;
        cpu.VertexNo = 0;
    }
    for (int b = 1; b <= FBusCount; ++b) {
        TBus& bus = *FBuses[b];
        bus.Status = DeviceFree;
        bus.FinishTime = 0;
        bus.TimeLine = EmptyList<TTimeSlot>();
        bus.RecordedTicks = bus.BusyTicks = 0;
        bus.RecordedTo = 0;
        bus.TaskNo = bus.VertexNo = bus.Source = bus.Dest = bus.PeerTaskNo = bus.PeerVertexNo = 0;
    }
    WorkingCPUs = WorkingBuses = 0;
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->VertexCount; ++n) {
            TVertex& v = Vertex(t, n);
            v.State = n == 1 ? VertexReady : VertexWaiting;
            v.Taken = 0;
        }
    // Must follow the loop above: the eligible masks are built from State and Taken.
    NodesSetByHand();
}

void TDecisionSystem::NodesSetByHand() {
    Eligible = EligibleFromNodes();
    NodesChanged();
}

// Rebuilds the masks from the devices' own state. AdvanceClock reaches devices through these masks
// alone, so one missing from them would not come due.
void TDecisionSystem::DevicesSetByHand() {
    WorkingCPUs = WorkingBuses = 0;
    for (int i = 1; i <= FCPUCount; ++i)
        if (FCPUs[i]->Active())
            WorkingCPUs |= 1u << i;
    for (int b = 1; b <= FBusCount; ++b)
        if (FBuses[b]->Active())
            WorkingBuses |= 1u << b;
}

} // namespace mvs
