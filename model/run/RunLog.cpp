// The decision log of a run: the events in order, the events of a tick and the rule of each choice.
#include "RunLog.h"

#include "DecisionSystem.h"

#include <algorithm>

namespace mvs {

// Stores the events of a run and answers lookups by tick, by binary search over the main events.
// The candidates of all takes share one store, in which each take keeps its start and count. Waits
// remembers per processor what was last logged for a waiting transfer, so that repeats are dropped
// until the transfer starts. Two free functions find the candidate a strategy picks and name the
// rule behind a pick.
std::span<const TTakeCandidate> TRunLog::Candidates(const TRunEvent& Take) const {
    if (Take.Kind != TRunEventKind::Take || Take.FirstCandidate + Take.CandidateCount > CandidateStore.size())
        return {};
    // The span points into the store, so adding another take or clearing the log may invalidate
    // it.
    return {CandidateStore.data() + Take.FirstCandidate, Take.CandidateCount};
}

// Needs MainEvents in order of time. With events at ticks 0, 0, 3 and 5, tick 3 gives index 2,
// tick 4 gives 3 and tick 6 gives 4, the end.
size_t TRunLog::FirstAt(int Tick) const {
    const auto at = std::lower_bound(MainEvents.begin(), MainEvents.end(), Tick,
                                     [](const TRunEvent& Event, int T) { return Event.Time < T; });
    return static_cast<size_t>(at - MainEvents.begin());
}

std::span<const TRunEvent> TRunLog::EventsAt(int Tick) const {
    const size_t first = FirstAt(Tick);
    return {MainEvents.data() + first, FirstAt(Tick + 1) - first};
}

int TRunLog::PreviousEventTick(int Tick) const {
    const size_t first = FirstAt(Tick);
    return first == 0 ? -1 : MainEvents[first - 1].Time;
}

// Tick itself need not have an event; -1 means that none follows.
int TRunLog::NextEventTick(int Tick) const {
    const size_t end = FirstAt(Tick + 1);
    return end == MainEvents.size() ? -1 : MainEvents[end].Time;
}

void TRunLog::AddTake(TRunEvent Take, std::span<const TTakeCandidate> Seen) {
    // Taken before the insertion, when the size of the store is the index of the first new
    // candidate.
    Take.FirstCandidate = static_cast<uint32_t>(CandidateStore.size());
    Take.CandidateCount = static_cast<uint8_t>(Seen.size());
    CandidateStore.insert(CandidateStore.end(), Seen.begin(), Seen.end());
    Add(Take);
}

namespace {
// Leaves out the reason and the bus, so a transfer that now waits for something else is still
// recognised.
bool SameTransfer(const TRunEvent& A, const TRunEvent& B) {
    return A.TaskNo == B.TaskNo && A.NodeNo == B.NodeNo && A.PeerNodeNo == B.PeerNodeNo && A.Write == B.Write;
}
} // namespace

// A first wait or one with a changed reason or bus is logged; an unchanged one is dropped, even at
// a later tick.
void TRunLog::AddWaiting(const TRunEvent& Waiting) {
    if (Waits.size() <= Waiting.CPU)
        Waits.resize(Waiting.CPU + 1);
    std::vector<TRunEvent>& waits = Waits[Waiting.CPU];
    const auto same = std::find_if(waits.begin(), waits.end(),
                                   [&](const TRunEvent& e) { return SameTransfer(e, Waiting); });
    if (same == waits.end())
        waits.push_back(Waiting);
    else if (same->Wait == Waiting.Wait && same->Bus == Waiting.Bus)
        return;
    else
        *same = Waiting;
    Add(Waiting);
}

// Forgets the wait, so that the same transfer would be logged afresh if it waited again.
void TRunLog::TransferStartedOn(const TRunEvent& Started) {
    if (Started.CPU >= Waits.size())
        return;
    std::erase_if(Waits[Started.CPU], [&](const TRunEvent& e) { return SameTransfer(e, Started); });
}

void TRunLog::Clear() {
    MainEvents.clear();
    FPreliminaryEvents.clear();
    CandidateStore.clear();
    Waits.clear();
}

TTakeRule TakeRuleOf(std::span<const TTakeCandidate> Seen, size_t Winner, uint8_t Strategy) {
    // Also keeps an empty list from being indexed below.
    if (Seen.size() <= 1)
        return TTakeRule::Only;
    const uint16_t best = Seen[Winner].Value;
    if (Strategy == StrategyCriticalPath && best == 0)
        return TTakeRule::NoneCritical;
    const auto sharing =
        std::count_if(Seen.begin(), Seen.end(), [best](const TTakeCandidate& c) { return c.Value == best; });
    // The count includes the winner itself, so a tie needs at least two.
    return sharing > 1 ? TTakeRule::TieLastInOrder : TTakeRule::BestValue;
}

// Comparing with equality lets the last of equals win: values 5, 3, 3 give index 2 under the
// minimum strategy and 0 under the others. An empty list also gives 0.
size_t StrategyPickOf(std::span<const TTakeCandidate> Seen, uint8_t Strategy) {
    size_t best = 0;
    for (size_t c = 1; c < Seen.size(); ++c)
        if (Strategy == StrategyMinTime ? Seen[c].Value <= Seen[best].Value
                                        : Seen[c].Value >= Seen[best].Value)
            best = c;
    return best;
}

} // namespace mvs
