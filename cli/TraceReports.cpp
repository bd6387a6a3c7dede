// mvs-cli trace: a run's decision log as text in the windows' terms, or one JSON object an event.
#include "TraceReports.h"

#include "JsonReports.h"
#include "RunLogText.h"
#include "TextReports.h"

#include <algorithm>
#include <sstream>

using json = nlohmann::ordered_json;
using namespace mvs;

namespace {

// The events of one list whose ticks lie in From..To; the main pass's are in time order.
std::span<const TRunEvent> InRange(const std::vector<TRunEvent>& Events, int From, int To) {
    // Both searches are binary and need the events ordered by time. For times 0, 2, 2, 5, 7 and
    // the range 2..5 the first stops at the first 2 and the second just before 7, which leaves 2,
    // 2, 5.
    const auto first = std::lower_bound(Events.begin(), Events.end(), From,
                                        [](const TRunEvent& e, int T) { return e.Time < T; });
    // Searching from first and not from the beginning keeps the end from falling before the start:
    // a range with To below From comes out empty.
    const auto end =
        std::upper_bound(first, Events.end(), To, [](int T, const TRunEvent& e) { return T < e.Time; });
    // The offset is used because first may be the end of the list and must not be dereferenced
    // then. The span looks into the log's own list and copies nothing, so the log has to outlive
    // it.
    return {Events.data() + (first - Events.begin()), static_cast<size_t>(end - first)};
}

// The preliminary pass's clock runs from 0 again for each pass, in order too.
void PrintEvents(std::ostream& Out, const TDecisionSystem& System, const TRunLog& Log,
                 std::span<const TRunEvent> Events, int From, TLanguage Language) {
    // Becomes true once a tick line is out. The events after it are indented under that line until
    // the next Tick event prints another.
    bool underTick = false;
    for (const TRunEvent& e : Events) {
        if (e.Kind == TRunEventKind::Tick) {
            Out << EventText(System, Log, e, Language) << '\n';
            underTick = true;
            continue;
        }
        // A range that starts between two ticks names its first tick.
        if (!underTick) {
            // Printed at most once a call, and only when the first event is not a Tick itself.
            Out << TickText(std::max<int>(From, e.Time), Language) << '\n';
            underTick = true;
        }
        Out << "  " << EventText(System, Log, e, Language) << '\n';
    }
}

// These words are the values of "event" in the JSON output and do not depend on the language, so
// changing one breaks whoever reads it. A new kind needs its own case, or it comes out as an empty
// string.
const char* KindName(TRunEventKind Kind) {
    switch (Kind) {
    case TRunEventKind::Tick:
        return "tick";
    case TRunEventKind::Take:
        return "take";
    case TRunEventKind::Start:
        return "start";
    case TRunEventKind::End:
        return "end";
    case TRunEventKind::Ready:
        return "ready";
    case TRunEventKind::Complete:
        return "complete";
    case TRunEventKind::TransferRequested:
        return "transfer_requested";
    case TRunEventKind::TransferStarted:
        return "transfer_started";
    case TRunEventKind::TransferWaiting:
        return "transfer_waiting";
    case TRunEventKind::TransferEnded:
        return "transfer_ended";
    }
    return "";
}

// The values of "rule" in a take event, fixed in the same way as the names of the kinds.
const char* RuleName(TTakeRule Rule) {
    switch (Rule) {
    case TTakeRule::Only:
        return "only";
    case TTakeRule::BestValue:
        return "best_value";
    case TTakeRule::TieLastInOrder:
        return "tie_last_in_order";
    case TTakeRule::NoneCritical:
        return "none_critical";
    case TTakeRule::Chosen:
        return "chosen";
    }
    return "";
}

// What the strategy's values are.
const char* ValueName(uint8_t Strategy) {
    // A strategy other than these two is reported as "time", so a new one that compares something
    // else needs a branch here.
    return Strategy == StrategyMostSuccessors ? "successors"
           : Strategy == StrategyCriticalPath ? "in_crit_way"
                                              : "time";
}

} // namespace

std::string TraceReport(const TDecisionSystem& System, const TRunTables& Tables, int From, int To,
                        TLanguage Language) {
    // The run must have been made with its log kept, as RunOf does when Logged is true; the
    // pointer is used without a test.
    const TRunLog& log = *System.RunLog();
    std::ostringstream out;
    out << RunHeader(Tables, Language);
    // The pass titles appear only when both passes are shown; otherwise the main pass follows the
    // header directly. The range applies to each pass by its own clock.
    if (log.KeepPreliminary) {
        out << PassTitle(true, Language) << '\n';
        PrintEvents(out, System, log, InRange(log.PreliminaryEvents(), From, To), From, Language);
        out << '\n' << PassTitle(false, Language) << '\n';
    }
    PrintEvents(out, System, log, InRange(log.Events(), From, To), From, Language);
    return out.str();
}

// The first three keys and "text" are present for each event, the others only where they apply.
// Zero in a processor, bus or task number means the event has none, and the key is left out.
json EventJson(const TDecisionSystem& System, const TRunLog& Log, const TRunEvent& e, TLanguage Language) {
    json object{
        {"time", e.Time}, {"pass", e.Preliminary ? "preliminary" : "main"}, {"event", KindName(e.Kind)}};
    if (e.CPU != 0)
        object["cpu"] = e.CPU;
    if (e.Bus != 0)
        object["bus"] = e.Bus;
    if (e.TaskNo != 0) {
        object["task"] = System.TaskName(e.TaskNo);
        object["slot"] = e.TaskNo;
        object["node"] = e.NodeNo;
    }
    switch (e.Kind) {
    // Each candidate carries a number under "value", and the event's own "value" names what that
    // number measures. "rule" then tells how the choice among them was made.
    case TRunEventKind::Take: {
        json candidates = json::array();
        for (const TTakeCandidate& c : Log.Candidates(e))
            candidates.push_back({{"task", System.TaskName(c.TaskNo)},
                                  {"slot", c.TaskNo},
                                  {"node", c.NodeNo},
                                  {"value", c.Value}});
        object["value"] = ValueName(System.Strategy());
        object["candidates"] = candidates;
        object["rule"] = RuleName(e.Rule);
        break;
    }
    case TRunEventKind::TransferRequested:
    case TRunEventKind::TransferStarted:
    case TRunEventKind::TransferWaiting:
    case TRunEventKind::TransferEnded:
        if (!e.Preliminary)
            object["direction"] = e.Write ? "write" : "read";
        // The arc is given from its source to its target, whichever end reports it. Node 3 writing
        // to peer 5 and node 5 reading from peer 3 both give from_node 3 and to_node 5.
        object["from_node"] = e.Write ? e.NodeNo : e.PeerNodeNo;
        object["to_node"] = e.Write ? e.PeerNodeNo : e.NodeNo;
        if (e.PeerCPU != 0)
            object["peer_cpu"] = e.PeerCPU;
        if (e.Kind != TRunEventKind::TransferEnded)
            object["volume"] = e.Volume;
        // The reason is given only for a transfer that waits; a value other than the first two is
        // written as "all_buses_busy".
        if (e.Kind == TRunEventKind::TransferWaiting)
            object["wait"] = e.Wait == TTransferWait::ArcBusBusy ? "arc_bus_busy"
                             : e.Wait == TTransferWait::PortBusy ? "port_busy"
                                                                 : "all_buses_busy";
        break;
    // The remaining kinds have nothing beyond the common keys and the text.
    default:
        break;
    }
    // Added last, and ordered_json keeps the order of insertion, so the sentence closes the line.
    object["text"] = EventText(System, Log, e, Language);
    return object;
}

// The preliminary events come before the main ones, and the "pass" key tells them apart, as there
// are no titles here. A list with no events in the range adds no lines. The log must have been
// kept, as for the text report.
std::string TraceJsonLines(const TDecisionSystem& System, int From, int To, TLanguage Language) {
    const TRunLog& log = *System.RunLog();
    std::string lines;
    for (const auto* events : {&log.PreliminaryEvents(), &log.Events()})
        for (const TRunEvent& e : InRange(*events, From, To))
            lines += JsonText(EventJson(System, log, e, Language));
    return lines;
}
