// The decision log in the words of the program's windows: every sentence a message of the tables.
#include "RunLogText.h"

#include "Message.h"
#include "Texts.h"

namespace mvs {

namespace {

using Id = TMessageId;

// Numbers here and in BusName are 1-based, so callers holding a vector index add 1. The result is
// a message that other messages take as an argument; no language is chosen until the outermost one
// reaches Text.
TMessage CPUName(int i) {
    return {Id::LogProcessor, {i}};
}

TMessage BusName(int b) {
    return {Id::LogBus, {b}};
}

// Kind swaps the wording while the arguments stay the same, node number before task name. TaskNo
// must name a real task because its name is looked up at once; Event therefore checks for task 0
// before calling.
TMessage NodeName(const TDecisionSystem& System, int TaskNo, int NodeNo, Id Kind = Id::LogNode) {
    return {Kind, {NodeNo, System.TaskName(TaskNo)}};
}

// The sender comes first. An event or transfer record stores owner and peer instead, so its
// callers must reorder the two by the direction of the transfer.
TMessage ArcName(const TDecisionSystem& System, int TaskNo, int FromNode, int ToNode) {
    return {Id::LogArc, {FromNode, ToNode, System.TaskName(TaskNo)}};
}

// The value a strategy ranks a candidate by, as the sentence names it.
TMessage ValueName(uint8_t Strategy, uint16_t Value) {
    switch (Strategy) {
    case StrategyMostSuccessors:
        return {Id::LogSuccessors, {Value}};
    case StrategyCriticalPath:
        // Under this strategy the value is only a flag, so it selects one of two phrases and the
        // number itself is not shown.
        return Value != 0 ? Id::LogOnCriticalPath : Id::LogNotOnCriticalPath;
    // Strategies not listed above, StrategyMinTime and StrategyMaxTime among them, have their
    // value worded as a time.
    default:
        return {Id::LogTime, {Value}};
    }
}

// Needed only for TTakeRule::BestValue; the tie rules have sentences of their own in Rule.
Id BestChoice(uint8_t Strategy) {
    switch (Strategy) {
    case StrategyMinTime:
        return Id::LogChoseShorter;
    case StrategyMaxTime:
        return Id::LogChoseLonger;
    case StrategyMostSuccessors:
        return Id::LogChoseMoreSuccessors;
    default:
        return Id::LogChoseCritical;
    }
}

TMessage Rule(const TDecisionSystem& System, const TRunLog& Log, const TRunEvent& e) {
    const TTakeRule Rule = e.Rule;
    // How equals are ordered is worded differently once a run has more than one task, since node
    // numbers alone no longer tell candidates apart.
    const TMessage order(System.TaskCount() > 1 ? Id::LogOrderByTasks : Id::LogOrderByNodes);
    // Puts the strategy's name in front of what it did, the frame shared by the best-value and
    // both last-in-order rules.
    const auto strategy = [&](TMessage What) {
        return TMessage(Id::LogStrategyDid, {StrategyName(System.Strategy()), std::move(What)});
    };
    switch (Rule) {
    case TTakeRule::Only:
        return Id::LogOnlyReady;
    case TTakeRule::BestValue:
        return strategy(BestChoice(System.Strategy()));
    case TTakeRule::TieLastInOrder:
        return strategy({Id::LogTookLastOfEqual, {order}});
    case TTakeRule::NoneCritical:
        return strategy({Id::LogTookLastNoneCritical, {order}});
    case TTakeRule::Chosen: {
        // A choice made by hand is explained by contrast: the sentence names the node the strategy
        // would have picked, worked out again from the logged candidates. The pick indexes that
        // list, so a Chosen event must have at least one candidate.
        const auto seen = Log.Candidates(e);
        const TTakeCandidate& pick = seen[StrategyPickOf(seen, System.Strategy())];
        return {Id::LogChosenByHand,
                {StrategyName(System.Strategy()), NodeName(System, pick.TaskNo, pick.NodeNo)}};
    }
    }
    return {};
}

// Words each candidate with its ranking value, then joins the list with the taken node, its
// processor and the reason from Rule.
TMessage Take(const TDecisionSystem& System, const TRunLog& Log, const TRunEvent& e) {
    const auto seen = Log.Candidates(e);
    std::vector<TMessage> candidates;
    for (const TTakeCandidate& c : seen) {
        TMessage value = ValueName(System.Strategy(), c.Value);
        // The priority wraps the value message, so with several tasks both candidate forms below
        // carry it without needing variants of their own.
        if (System.TaskCount() > 1)
            value = {Id::LogWithPriority, {c.TaskNo, std::move(value)}};
        // A candidate names its task only when that differs from the taken node's. If node 3 of
        // task 2 is taken with node 4 of task 1 also ready, the first is listed as node 3 alone
        // and the second as node 4 with the name of task 1.
        candidates.push_back(c.TaskNo != e.TaskNo ? TMessage(Id::LogCandidateOfTask,
                                                             {c.NodeNo, System.TaskName(c.TaskNo), value})
                                                  : TMessage(Id::LogCandidate, {c.NodeNo, value}));
    }
    return {seen.size() > 1 ? Id::LogTookOfMany : Id::LogTookOne,
            {CPUName(e.CPU), NodeName(System, e.TaskNo, e.NodeNo), ListMessage(candidates),
             Rule(System, Log, e)}};
}

// The arc of a transfer event, sender first.
TMessage TransferArc(const TDecisionSystem& System, const TRunEvent& e) {
    // The event's node owns the operation: it sends on a write and receives on a read. Owner 3
    // writing to peer 5 gives 3 to 5, while owner 3 reading from peer 1 gives 1 to 3.
    return e.Write ? ArcName(System, e.TaskNo, e.NodeNo, e.PeerNodeNo)
                   : ArcName(System, e.TaskNo, e.PeerNodeNo, e.NodeNo);
}

TMessage Ticks(int Count) {
    return {Id::LogTicks, {Count}};
}

TMessage Event(const TDecisionSystem& System, const TRunLog& Log, const TRunEvent& e) {
    // An event with TaskNo 0 concerns no node. Both forms then stay empty, so TaskName is not
    // asked for task 0.
    const TMessage node = e.TaskNo != 0 ? NodeName(System, e.TaskNo, e.NodeNo) : TMessage();
    const TMessage first =
        e.TaskNo != 0 ? NodeName(System, e.TaskNo, e.NodeNo, Id::LogNodeFirst) : TMessage();
    switch (e.Kind) {
    case TRunEventKind::Tick:
        return {Id::LogTick, {e.Time}};
    case TRunEventKind::Take:
        return Take(System, Log, e);
    case TRunEventKind::Start:
        return {Id::LogStarted, {CPUName(e.CPU), node}};
    case TRunEventKind::End:
        return {Id::LogFinished, {CPUName(e.CPU), node}};
    case TRunEventKind::Ready:
        return {e.NodeNo == 1 ? Id::LogReadyEntry : Id::LogReadyPredecessors, {first}};
    case TRunEventKind::Complete: {
        // In the main pass a node with successors completes through its transfers, as
        // StartTransfer does once the started ones reach the needed count. In the preliminary
        // pass, or without successors, the plain sentence applies.
        const bool byTransfers = !e.Preliminary && System.Node(e.TaskNo, e.NodeNo).SuccCount > 0;
        return {byTransfers ? Id::LogCompleteTransfers : Id::LogComplete, {first}};
    }
    case TRunEventKind::TransferRequested:
        // Preliminary requests do not go through the processor's transfer queue, so they get a
        // sentence without the read or write word.
        if (e.Preliminary)
            return {Id::LogWaitsInput, {CPUName(e.CPU), TransferArc(System, e), e.Volume}};
        return {Id::LogQueued,
                {CPUName(e.CPU), TMessage(e.Write ? Id::LogWrite : Id::LogRead), TransferArc(System, e),
                 e.Volume}};
    case TRunEventKind::TransferStarted:
        // A preliminary transfer names two processors, the peer before the event's own; a main
        // pass transfer names only its owner. In both, the volume is shown as a duration in ticks.
        if (e.Preliminary)
            return {Id::LogBusPasses,
                    {BusName(e.Bus), TransferArc(System, e), e.PeerCPU, e.CPU, Ticks(e.Volume)}};
        return {e.Write ? Id::LogBusWrites : Id::LogBusReads,
                {BusName(e.Bus), e.CPU, TransferArc(System, e), Ticks(e.Volume)}};
    case TRunEventKind::TransferWaiting: {
        // The three waiting sentences share this fragment and differ only in the reason that
        // follows it.
        const TMessage what(Id::LogTransferOf, {TMessage(e.Write ? Id::LogWriteFirst : Id::LogReadFirst),
                                                TransferArc(System, e), e.CPU});
        if (e.Wait == TTransferWait::ArcBusBusy)
            return {Id::LogWaitsArcBus, {what, e.Bus}};
        if (e.Wait == TTransferWait::PortBusy)
            return {Id::LogWaitsPort, {what, e.Bus}};
        // StartTransfer logs this reason with bus 0, as no single bus is being waited for, so the
        // sentence names none.
        return {Id::LogWaitsAllBuses, {what}};
    }
    case TRunEventKind::TransferEnded:
        if (e.Preliminary)
            return {Id::LogBusFreePassed, {BusName(e.Bus), e.CPU}};
        return {e.Write ? Id::LogBusFreeWritten : Id::LogBusFreeRead,
                {BusName(e.Bus), TransferArc(System, e), e.CPU}};
    }
    // The switch has no default, so a new event kind needs its own case here and in EventKindName;
    // until then it would give an empty message.
    return {};
}

Id EventKindName(TRunEventKind Kind) {
    switch (Kind) {
    case TRunEventKind::Tick:
        return Id::LogKindTick;
    case TRunEventKind::Take:
        return Id::LogKindTake;
    case TRunEventKind::Start:
        return Id::LogKindStart;
    case TRunEventKind::End:
        return Id::LogKindEnd;
    case TRunEventKind::Ready:
        return Id::LogKindReady;
    case TRunEventKind::Complete:
        return Id::LogKindComplete;
    case TRunEventKind::TransferRequested:
        return Id::LogKindTransferQueued;
    case TRunEventKind::TransferStarted:
        return Id::LogKindTransferStarted;
    case TRunEventKind::TransferWaiting:
        return Id::LogKindTransferWaits;
    case TRunEventKind::TransferEnded:
        return Id::LogKindTransferEnded;
    }
    return Id::None;
}

} // namespace

std::string NodeText(const TDecisionSystem& System, int TaskNo, int NodeNo, TLanguage L) {
    return Text(NodeName(System, TaskNo, NodeNo), L);
}

std::string ArcText(const TDecisionSystem& System, int TaskNo, int FromNode, int ToNode, TLanguage L) {
    return Text(ArcName(System, TaskNo, FromNode, ToNode), L);
}

std::string EventKindText(TRunEventKind Kind, TLanguage L) {
    return Text(EventKindName(Kind), L);
}

// Uses the same message as Event does for a Tick event, so the heading and that event's sentence
// read alike.
std::string TickText(int Time, TLanguage L) {
    return Text({Id::LogTick, {Time}}, L);
}

std::string PassTitle(bool Preliminary, TLanguage L) {
    return Text(Preliminary ? Id::LogPreliminaryPass : Id::LogMainPass, L);
}

std::string EventText(const TDecisionSystem& System, const TRunLog& Log, const TRunEvent& e, TLanguage L) {
    return Text(Event(System, Log, e), L);
}

// Lines come in a fixed order: processors, buses, ready nodes, waiting nodes. State must come from
// this same Trace, because its bus entries are indexes into Trace.Transfers().
std::vector<std::string> TickStateText(const TDecisionSystem& System, const TRunTrace& Trace,
                                       const TTickState& State, TLanguage L) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < State.CPUs.size(); ++i) {
        const TTimeSlot& slot = State.CPUs[i];
        const TMessage cpu = CPUName(static_cast<int>(i) + 1);
        // The end tick can be given while the node still runs because the trace covers the whole
        // run, not just the part up to State.Tick.
        if (slot.Status == DeviceWorking)
            lines.push_back(Text({Id::LogRunsUntil,
                                  {cpu, NodeName(System, slot.TaskNo, slot.NodeNo),
                                   Trace.Node(slot.TaskNo, slot.NodeNo).EndAt}},
                                 L));
        else if (slot.Status == DeviceWaiting)
            lines.push_back(Text({Id::LogWaitsInputOf, {cpu, slot.NodeNo, System.TaskName(slot.TaskNo)}}, L));
        else
            lines.push_back(Text({Id::LogProcessorFree, {cpu}}, L));
    }
    for (size_t b = 0; b < State.Buses.size(); ++b) {
        const TMessage bus = BusName(static_cast<int>(b) + 1);
        if (State.Buses[b] < 0) {
            lines.push_back(Text({Id::LogBusFree, {bus}}, L));
            continue;
        }
        const TTransferTrace& r = Trace.Transfers()[State.Buses[b]];
        // The same owner and peer rule as TransferArc, applied to a transfer record instead of an
        // event.
        const TMessage arc = r.Write ? ArcName(System, r.TaskNo, r.NodeNo, r.PeerNodeNo)
                                     : ArcName(System, r.TaskNo, r.PeerNodeNo, r.NodeNo);
        lines.push_back(Text({r.Write ? Id::LogBusWriting : Id::LogBusReading, {bus, arc, r.CPU, r.To}}, L));
    }
    // An empty list still produces its line, with a phrase for no nodes, so both captions are
    // present at every tick.
    auto list = [&](Id Caption, const std::vector<TNodeRef>& Nodes) {
        std::vector<TMessage> names;
        names.reserve(Nodes.size());
        for (const TNodeRef& node : Nodes)
            names.push_back(NodeName(System, node.TaskNo, node.NodeNo));
        lines.push_back(Text({Caption, {Nodes.empty() ? TMessage(Id::LogNoNodes) : ListMessage(names)}}, L));
    };
    list(Id::LogReadyNodes, State.Ready);
    list(Id::LogWaitingNodes, State.WaitingForData);
    return lines;
}

// TaskNo and NodeNo index the trace unchecked, so both must be valid and 1-based. A tick that was
// never recorded is printed as its stored -1.
std::vector<std::string> NodeDetailText(const TDecisionSystem& System, const TRunTrace& Trace, int TaskNo,
                                        int NodeNo, TLanguage L) {
    const TNodeTrace& node = Trace.Node(TaskNo, NodeNo);
    std::vector<std::string> lines{
        Text({Id::LogDetailTask, {System.TaskName(TaskNo)}}, L),
        Text({Id::LogDetailNode, {NodeNo}}, L),
        Text({Id::LogDetailProcessor, {node.CPU}}, L),
        Text({Id::LogDetailStart, {node.StartAt}}, L),
        Text({Id::LogDetailEnd, {node.EndAt}}, L),
    };
    const std::vector<int> inputs = Trace.InputTransfers(TaskNo, NodeNo);
    if (inputs.empty())
        lines.push_back(Text(Id::LogNoInputs, L));
    for (const int k : inputs) {
        const TTransferTrace& r = Trace.Transfers()[k];
        // The sending node is the owner of a write but the peer of a read. For an arc from 1 to 3,
        // both the write by node 1 and the read by node 3 give 1.
        const int from = r.Write ? r.NodeNo : r.PeerNodeNo;
        lines.push_back(Text(
            {Id::LogInput,
             {TMessage(r.Write ? Id::LogWriteFirst : Id::LogReadFirst), from, r.CPU, r.Bus, r.From, r.To}},
            L));
    }
    return lines;
}

// The header and the rows are filled separately, so a change of column order must be made in both.
std::vector<TCsvRow> RunLogTable(const TDecisionSystem& System, const TRunLog& Log, TLanguage L) {
    std::vector<TCsvRow> rows{{Text(Id::LogColumnTick, L), Text(Id::LogColumnEvent, L),
                               Text(Id::LogColumnProcessor, L), Text(Id::LogColumnBus, L),
                               Text(Id::LogColumnTask, L), Text(Id::LogColumnNode, L),
                               Text(Id::LogColumnOtherNode, L), Text(Id::LogColumnDescription, L)}};
    // Zero means the event has no such processor, bus or node and gives a blank cell. The tick
    // bypasses this, so tick 0 is still printed as 0.
    auto cell = [](int Value) { return Value != 0 ? std::to_string(Value) : std::string(); };
    for (const TRunEvent& e : Log.Events())
        rows.push_back({std::to_string(e.Time), EventKindText(e.Kind, L), cell(e.CPU), cell(e.Bus),
                        e.TaskNo != 0 ? System.TaskName(e.TaskNo) : "", cell(e.NodeNo), cell(e.PeerNodeNo),
                        EventText(System, Log, e, L)});
    return rows;
}

} // namespace mvs
