// What a run writes into its decision log: each hook of the passes names the event in the model's terms.
#include "DecisionSystemState.h"

#include <bit>

namespace mvs {

// Turning logging on, even when it is already on, starts a new empty log in place of the earlier
// one. The choice reaches the passes at the next LogPassStart, which points Log at this object.
void TSystemState::SetKeepRunLog(bool Keep, bool WithPreliminary) {
    if (!Keep) {
        FRunLog.reset();
        return;
    }
    FRunLog = std::make_unique<TRunLog>();
    FRunLog->KeepPreliminary = WithPreliminary;
}

// The clock starts at 0 with the entry node of every task ready.
void TSystemState::LogPassStart() {
    // Log is null for a pass that is not kept. The hooks below use it without a test, so they may
    // be called only while it is set.
    Log = FRunLog && (Pass == MainPassNo || FRunLog->KeepPreliminary) ? FRunLog.get() : nullptr;
    if (Log == nullptr)
        return;
    // A default event is already a Tick at time 0. AdvanceClock logs only a change of time, so
    // this first tick has to come from here.
    TRunEvent tick;
    tick.Preliminary = Pass == PreliminaryPassNo;
    Log->Add(tick);
    // UpdateReady scans from node 2, so the entry nodes' Ready events are logged here. CPU 0 means
    // no processor is involved.
    for (int t = 1; t <= FTaskCount; ++t)
        if (Node(t, 1).State == NodeReady)
            LogNode(TRunEventKind::Ready, 0, t, 1);
}

// Next is passed in because AdvanceClock logs before it sets CurrentTime.
void TSystemState::LogTick(uint16_t Next) const {
    TRunEvent tick;
    tick.Time = Next;
    tick.Preliminary = Pass == PreliminaryPassNo;
    Log->Add(tick);
}

void TSystemState::LogNode(TRunEventKind Kind, int i, int t, int n) const {
    TRunEvent e;
    e.Time = CurrentTime;
    e.Kind = Kind;
    e.Preliminary = Pass == PreliminaryPassNo;
    e.CPU = static_cast<uint8_t>(i);
    e.TaskNo = static_cast<uint8_t>(t);
    e.NodeNo = static_cast<uint8_t>(n);
    Log->Add(e);
}

// The candidates are the eligible nodes in the selection's scan order, each with the value it was ranked by.
void TSystemState::LogTake(int i, TNodeRef Chosen, TNodeRef StrategyPick) const {
    // The array has room for every node of every task; only the first count entries are filled.
    // The chosen node must still be eligible here, which is why TakeNodeIn logs before it calls
    // ClearEligible.
    std::array<TTakeCandidate, MaxTasks * MaxNodes> seen;
    size_t count = 0, winner = 0;
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->NodeCount; ++n) {
            if (!IsEligible(t, n))
                continue;
            const TNode& v = Node(t, n);
            const uint16_t value = RankValue(FStrategy, v);
            if (TNodeRef{static_cast<uint8_t>(t), static_cast<uint8_t>(n)} == Chosen)
                winner = count;
            seen[count++] = {static_cast<uint8_t>(t), static_cast<uint8_t>(n), value};
        }
    TRunEvent e;
    e.Time = CurrentTime;
    e.Kind = TRunEventKind::Take;
    e.Preliminary = Pass == PreliminaryPassNo;
    e.CPU = static_cast<uint8_t>(i);
    e.TaskNo = Chosen.TaskNo;
    e.NodeNo = Chosen.NodeNo;
    const std::span<const TTakeCandidate> candidates(seen.data(), count);
    // Nodes are compared, not their values: with successor counts 3, 5, 5 under strategy 2 the
    // third is the strategy's pick, and a chooser naming the second gives Chosen despite the equal
    // value. A chooser that agrees with the strategy leaves no trace.
    e.Rule = Chosen == StrategyPick ? TakeRuleOf(candidates, winner, FStrategy) : TTakeRule::Chosen;
    Log->AddTake(e, candidates);
}

TRunEvent TSystemState::TransferEvent(TRunEventKind Kind, int i, int b, const TTransferRec& r) const {
    TRunEvent e;
    e.Time = CurrentTime;
    e.Kind = Kind;
    e.Preliminary = Pass == PreliminaryPassNo;
    e.CPU = static_cast<uint8_t>(i);
    e.Bus = static_cast<uint8_t>(b);
    e.TaskNo = r.TaskNo;
    e.NodeNo = r.NodeNo;
    e.PeerNodeNo = r.PeerNodeNo;
    e.PeerCPU = r.PeerCPU;
    e.Volume = r.Volume;
    // Arcs lead from a lower to a higher node number, so node 3 with peer 5 writes its output and
    // with peer 1 reads its input.
    e.Write = r.PeerNodeNo > r.NodeNo;
    return e;
}

void TSystemState::LogTransfer(TRunEventKind Kind, int i, int b, const TTransferRec& r) const {
    TRunEvent e = TransferEvent(Kind, i, b, r);
    if (Kind == TRunEventKind::TransferStarted)
        Log->TransferStartedOn(e);
    Log->Add(e);
}

// Only the main pass starts transfers, so its waits are never the preliminary pass's.
void TSystemState::LogWaiting(int i, size_t k, TTransferWait Wait, int b) const {
    const TCPU& cpu = *FCPUs[i];
    // The transfer that waits is the first one from k on that has not started: with records 0 and
    // 1 started, k = 0 logs record 2. When all have started, nothing is logged.
    while (k < cpu.Transfers.size() && cpu.Transfers[k].Started == 1)
        ++k;
    if (k >= cpu.Transfers.size())
        return;
    TRunEvent e = TransferEvent(TRunEventKind::TransferWaiting, i, b, cpu.Transfers[k]);
    e.Wait = Wait;
    Log->AddWaiting(e);
}

// Processor j, which has produced output, sends processor i's input over bus b.
void TSystemState::LogInputSetUp(int i, int j, int b, const TInputRec& Input) const {
    // Seen from the receiver: CPU is the processor that needs the input, and Write keeps its
    // default false. LogRelease names the same transfer by the sender's node, so pair start and
    // end by Bus.
    TRunEvent e;
    e.Time = CurrentTime;
    e.Kind = TRunEventKind::TransferStarted;
    e.Preliminary = true;
    e.CPU = static_cast<uint8_t>(i);
    e.Bus = static_cast<uint8_t>(b);
    e.TaskNo = Input.OwnerTaskNo;
    e.NodeNo = Input.NodeNo;
    e.PeerNodeNo = Input.PredNodeNo;
    e.PeerCPU = static_cast<uint8_t>(j);
    e.Volume = Input.Volume;
    Log->Add(e);
}

// Walks the set bits from the lowest: 0b1010 visits buses 1 and 3. Buses count from 1, so 0 can
// mean that no working bus has i as its source.
int TSystemState::PortBus(int i) const {
    for (uint32_t m = WorkingBuses; m != 0; m &= m - 1)
        if (FBuses[std::countr_zero(m)]->Source == i)
            return std::countr_zero(m);
    return 0;
}

// The event is read from the bus itself, so the bus must still hold its transfer when this is
// called.
void TSystemState::LogRelease(int b) const {
    const TBus& bus = *FBuses[b];
    TRunEvent e;
    e.Time = CurrentTime;
    e.Kind = TRunEventKind::TransferEnded;
    e.Preliminary = Pass == PreliminaryPassNo;
    e.Bus = static_cast<uint8_t>(b);
    e.TaskNo = bus.TaskNo;
    e.NodeNo = bus.NodeNo;
    e.PeerNodeNo = bus.PeerNodeNo;
    if (e.Preliminary) {
        // The preliminary bus carries the name of its sender's first output.
        e.CPU = bus.Dest;
        e.PeerCPU = bus.Source;
        e.Write = true;
    } else {
        e.CPU = bus.Source;
        e.Write = bus.PeerNodeNo > bus.NodeNo;
        // The peer's processor is looked up now and can differ from the one in the start event,
        // since a main pass take sets the node's CPU anew. A bus that names no node gets 0 without
        // a lookup.
        e.PeerCPU = e.NodeNo != 0 ? Node(bus.TaskNo, bus.PeerNodeNo).CPU : 0;
    }
    Log->Add(e);
}

} // namespace mvs
