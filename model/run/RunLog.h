// The decision log of a run: every event of its passes in order, as the run itself made its choices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mvs {

enum class TRunEventKind : uint8_t {
    // The clock moved to Time.
    Tick,
    // CPU took node (TaskNo, NodeNo); Candidates are the nodes it could take, in the selection's scan
    // order.
    Take,
    // The node started executing on CPU; its inputs are all there.
    Start,
    // The node's execution on CPU ended; CPU is free.
    End,
    // The node became ready: its predecessors are all complete.
    Ready,
    // The node is complete: in the main pass a node with successors when the last of its transfers started.
    Complete,
    // A transfer of the arc between the node and PeerNodeNo was put in CPU's queue (Write: the node's
    // output, else its input); in the preliminary pass, the node's input request.
    TransferRequested,
    // The transfer went on Bus. In the preliminary pass a bus set up for CPU's input, sent by PeerCPU.
    TransferStarted,
    // The transfer could not start: Wait says why; Bus is the busy bus it waits for, 0 for any bus.
    TransferWaiting,
    // The transfer on Bus ended: the data was written (Write) or read; Bus is free.
    TransferEnded,
};

// Why a transfer waits.
enum class TTransferWait : uint8_t {
    None,
    // An output waits for any bus: every bus is busy.
    AllBusesBusy,
    // An input is read from the bus its data was written to, and that bus is busy.
    ArcBusBusy,
    // The processor takes part in one transfer at a time, and one of its transfers is on Bus.
    PortBusy,
};

// How the taking processor's choice was made.
enum class TTakeRule : uint8_t {
    // The only candidate.
    Only,
    // The best value of the strategy, held by this candidate alone.
    BestValue,
    // Several candidates share the best value: the one found last in the scan order won (the higher task
    // slot, that is priority, then the higher node).
    TieLastInOrder,
    // Critical path strategy with no critical candidate: the last candidate in the scan order.
    NoneCritical,
    // Taken by a chooser (a student, a schedule) where the strategy would have taken another candidate.
    Chosen,
};

// A node a processor could take and the value its strategy ranks it by: the time (strategies 0 and 1), the
// successor count (2) or the critical path mark 0/1 (3).
struct TTakeCandidate {
    uint8_t TaskNo = 0;
    uint8_t NodeNo = 0;
    uint16_t Value = 0;
    bool operator==(const TTakeCandidate&) const = default;
};

struct TRunEvent {
    uint16_t Time = 0;
    TRunEventKind Kind = TRunEventKind::Tick;
    bool Preliminary = false;
    uint8_t CPU = 0;
    uint8_t Bus = 0;
    uint8_t TaskNo = 0;
    uint8_t NodeNo = 0;
    // Transfers: the other end of the arc and its processor, the arc's volume (ticks on the bus) and the
    // direction seen from the node.
    uint8_t PeerNodeNo = 0;
    uint8_t PeerCPU = 0;
    uint8_t Volume = 0;
    bool Write = false;
    TTransferWait Wait = TTransferWait::None;
    TTakeRule Rule = TTakeRule::Only;
    // Take: the candidates at FirstCandidate.. of the log's candidate list.
    uint8_t CandidateCount = 0;
    uint32_t FirstCandidate = 0;
};

// The events of one run. The main pass's events are in time order, so the events of a tick are found by a
// binary search.
class TRunLog {
  public:
    // The main pass, and the preliminary pass's own list when it is kept.
    const std::vector<TRunEvent>& Events() const { return MainEvents; }
    const std::vector<TRunEvent>& PreliminaryEvents() const { return FPreliminaryEvents; }
    std::span<const TTakeCandidate> Candidates(const TRunEvent& Take) const;
    // The main pass's events at Tick, and the positions in Events() where they begin and end.
    std::span<const TRunEvent> EventsAt(int Tick) const;
    size_t FirstAt(int Tick) const;
    size_t EndAt(int Tick) const { return FirstAt(Tick + 1); }
    // The ticks with an event before and after Tick: -1 when there is none.
    int PreviousEventTick(int Tick) const;
    int NextEventTick(int Tick) const;

    // Filled by the run.
    bool KeepPreliminary = false;
    void Add(const TRunEvent& Event) {
        (Event.Preliminary ? FPreliminaryEvents : MainEvents).push_back(Event);
    }
    // A take with its candidates.
    void AddTake(TRunEvent Take, std::span<const TTakeCandidate> Seen);
    // A waiting transfer is logged once until what it waits for changes.
    void AddWaiting(const TRunEvent& Waiting);
    void Clear();
    // A transfer started: its next wait is news again.
    void TransferStartedOn(const TRunEvent& Started);

  private:
    std::vector<TRunEvent> MainEvents;
    std::vector<TRunEvent> FPreliminaryEvents;
    std::vector<TTakeCandidate> CandidateStore;
    // Per processor: the waits logged for transfers that have not started since.
    std::vector<std::vector<TRunEvent>> Waits;
};

// The rule a selection among Seen followed for the winner at Winner (an index into Seen) under Strategy.
TTakeRule TakeRuleOf(std::span<const TTakeCandidate> Seen, size_t Winner, uint8_t Strategy);

// The candidate Strategy takes among Seen (in scan order): the best value, the last among equals.
size_t StrategyPickOf(std::span<const TTakeCandidate> Seen, uint8_t Strategy);

} // namespace mvs
