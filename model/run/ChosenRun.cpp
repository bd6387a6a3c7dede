// A run that a chooser drives: its hook in the main pass's take, and the runs that replay a list of choices.
#include "ChosenRun.h"

#include "DecisionSystemState.h"
#include "Errors.h"

#include <stdexcept>

namespace mvs {

// Where a chosen run is: its choices, the next one, and the decision it stopped at.
struct TRunChooser {
    const std::vector<TChoice>* Choices = nullptr;
    // A schedule in place of the choices, and each processor's next place in its order.
    const TSchedule* Schedule = nullptr;
    std::vector<size_t> Positions;
    bool AskSingle = false;
    size_t Next = 0;
    std::optional<TDecisionPoint> Stopped;
    TMessage Refusal;
};

namespace {

// Thrown by the take to leave the pass at a decision beyond the choices; never seen outside this file.
struct TChoicePause {};

// The system with its state open to the chosen run.
class TChooserSystem : public TDecisionSystem {
  public:
    using TDecisionSystem::State;
    using TDecisionSystem::TDecisionSystem;
};

} // namespace

TNodeRef TSystemState::Choose(int i, TNodeRef Chosen) {
    TRunChooser& chooser = *Chooser;
    if (chooser.Schedule != nullptr) {
        const std::vector<TChoice>& order = chooser.Schedule->Orders[i - 1];
        size_t& next = chooser.Positions[i - 1];
        if (next == order.size() || !IsEligible(order[next].TaskNo, order[next].NodeNo))
            return {};
        const TChoice node = order[next++];
        return {node.TaskNo, node.NodeNo};
    }
    TDecisionPoint point;
    point.Time = CurrentTime;
    point.CPU = static_cast<uint8_t>(i);
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->NodeCount; ++n)
            if (IsEligible(t, n)) {
                const TNode& v = Node(t, n);
                if (TNodeRef{static_cast<uint8_t>(t), static_cast<uint8_t>(n)} == Chosen)
                    point.StrategyPick = point.Candidates.size();
                point.Candidates.push_back({static_cast<uint8_t>(t), static_cast<uint8_t>(n), v.Time,
                                            static_cast<uint8_t>(v.SuccCount), v.InCriticalPath != 0});
            }
    if (point.Candidates.size() == 1 && !chooser.AskSingle)
        return Chosen;
    // Each strategy takes the candidate of its best value, the last in slot and node order among equals.
    for (uint8_t s = 0; s < StrategyCount; ++s) {
        size_t best = 0;
        for (size_t c = 1; c < point.Candidates.size(); ++c) {
            const TNode& v = Node(point.Candidates[c].TaskNo, point.Candidates[c].NodeNo);
            const TNode& w = Node(point.Candidates[best].TaskNo, point.Candidates[best].NodeNo);
            const uint16_t value = RankValue(s, v), bestValue = RankValue(s, w);
            if (s == StrategyMinTime ? value <= bestValue : value >= bestValue)
                best = c;
        }
        point.Picks[s] = best;
    }
    point.Index = chooser.Next;
    if (chooser.Next >= chooser.Choices->size()) {
        chooser.Stopped = std::move(point);
        throw TChoicePause{};
    }
    const TChoice choice = (*chooser.Choices)[chooser.Next];
    const size_t number = chooser.Next + 1;
    if (choice.TaskNo < 1 || choice.TaskNo > FTaskCount || choice.NodeNo < 1 ||
        choice.NodeNo > FTasks[choice.TaskNo]->NodeCount) {
        chooser.Refusal = TMessage(TMessageId::ChoiceUnknownNode, {number, choice.TaskNo, choice.NodeNo});
    } else if (!IsEligible(choice.TaskNo, choice.NodeNo)) {
        chooser.Refusal =
            TMessage(TMessageId::ChoiceNotACandidate, {number, choice.TaskNo, choice.NodeNo, CurrentTime});
    }
    if (!chooser.Refusal.Empty()) {
        chooser.Stopped = std::move(point);
        throw TChoicePause{};
    }
    ++chooser.Next;
    return {choice.TaskNo, choice.NodeNo};
}

TChosenRun::TChosenRun(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, TTaskSet Tasks,
                       const TTaskPriorities& Priorities, TChosenRunOptions Options)
    : FSystem(std::make_unique<TChooserSystem>(CPUCount, BusCount, Strategy, std::move(Tasks), Priorities)),
      FOptions(Options) {}

TChosenRun::~TChosenRun() = default;

const TDecisionSystem& TChosenRun::System() const {
    return *FSystem;
}

TChosenRunResult TChosenRun::Run(const std::vector<TChoice>& Choices) {
    auto& system = static_cast<TChooserSystem&>(*FSystem);
    // A system that ran, or stopped mid-pass, is built again from its own tasks.
    system.Reconfigure(system.CPUCount(), system.BusCount(), system.Strategy());
    system.SetKeepTimeLines(FOptions.KeepTimeLines);
    system.SetKeepRunLog(FOptions.KeepRunLog, FOptions.LogPreliminary);
    TSystemState& state = system.State();
    TRunChooser chooser;
    chooser.Choices = &Choices;
    chooser.AskSingle = FOptions.AskSingle;
    TChosenRunResult result;
    // The preliminary pass runs under the strategy: only the main pass's decisions are asked.
    state.Chooser = nullptr;
    state.PreliminaryPass();
    state.Chooser = &chooser;
    try {
        state.MainPass();
        result.Complete = true;
    } catch (const TChoicePause&) {
        result.Next = std::move(chooser.Stopped);
        result.Refusal = std::move(chooser.Refusal);
    } catch (...) {
        state.Chooser = nullptr;
        throw;
    }
    state.Chooser = nullptr;
    result.ChoicesTaken = chooser.Next;
    return result;
}

namespace {

void CheckSchedule(const TSystemState& State, const TSchedule& Schedule) {
    if (Schedule.Orders.size() != State.FCPUCount)
        throw std::invalid_argument("a schedule's orders are not one per processor");
    for (const std::vector<TChoice>& order : Schedule.Orders)
        for (const TChoice& c : order)
            if (c.TaskNo < 1 || c.TaskNo > State.FTaskCount || c.NodeNo < 1 ||
                c.NodeNo > State.FTasks[c.TaskNo]->NodeCount)
                throw std::invalid_argument("a schedule names a node the run has not");
}

// Every device idle: a free processor whose next node waits for a predecessor that no order will reach.
// The predecessor sits behind another waiting next node, or in no order; among the free processors' next
// nodes one such always exists, since the nodes form no cycle.
std::optional<TScheduleStall> FindStall(const TSystemState& State, const TRunChooser& Chooser) {
    const auto& orders = Chooser.Schedule->Orders;
    const auto place = [&](TChoice Node) -> std::pair<int, size_t> {
        for (size_t q = 0; q < orders.size(); ++q)
            for (size_t k = 0; k < orders[q].size(); ++k)
                if (orders[q][k] == Node)
                    return {static_cast<int>(q + 1), k};
        return {0, 0};
    };
    for (int i = 1; i <= State.FCPUCount; ++i) {
        const size_t next = Chooser.Positions[i - 1];
        if (State.FCPUs[i]->Status != DeviceFree || next == orders[i - 1].size())
            continue;
        const TChoice node = orders[i - 1][next];
        const TNode& v = State.Node(node.TaskNo, node.NodeNo);
        for (int k = 1; k <= v.PredCount; ++k) {
            const TChoice missing{node.TaskNo, v.Preds[k]};
            if (State.Node(missing.TaskNo, missing.NodeNo).State == NodeComplete)
                continue;
            const auto [q, at] = place(missing);
            if (q == 0)
                return TScheduleStall{static_cast<uint8_t>(i), node, missing, 0, {}};
            const TChoice behind = orders[q - 1][Chooser.Positions[q - 1]];
            if (at > Chooser.Positions[q - 1])
                return TScheduleStall{static_cast<uint8_t>(i), node, missing, static_cast<uint8_t>(q),
                                      behind};
        }
    }
    return std::nullopt;
}

} // namespace

TScheduledRun RunSchedule(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, TTaskSet Tasks,
                          const TTaskPriorities& Priorities, const TSchedule& Schedule,
                          TChosenRunOptions Options) {
    auto system =
        std::make_unique<TChooserSystem>(CPUCount, BusCount, Strategy, std::move(Tasks), Priorities);
    system->SetKeepTimeLines(Options.KeepTimeLines);
    system->SetKeepRunLog(Options.KeepRunLog, Options.LogPreliminary);
    TSystemState& state = system->State();
    CheckSchedule(state, Schedule);
    TRunChooser chooser;
    chooser.Schedule = &Schedule;
    chooser.Positions.assign(Schedule.Orders.size(), 0);
    TScheduledRun result;
    state.PreliminaryPass();
    state.Chooser = &chooser;
    try {
        state.MainPass();
        result.Complete = true;
    } catch (const ClockLimitError&) {
        state.Chooser = nullptr;
        throw;
    } catch (const RunError&) {
        // Nothing busy: the schedule's fault when a free processor waits for its next node.
        state.Chooser = nullptr;
        result.Stall = FindStall(state, chooser);
        if (!result.Stall)
            throw;
    }
    state.Chooser = nullptr;
    result.System = std::move(system);
    return result;
}

TChosenRunResult RunWithChoices(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, TTaskSet Tasks,
                                const TTaskPriorities& Priorities, const std::vector<TChoice>& Choices,
                                TChosenRunOptions Options) {
    TChosenRun run(CPUCount, BusCount, Strategy, std::move(Tasks), Priorities, Options);
    TChosenRunResult result = run.Run(Choices);
    result.System = std::move(run.FSystem);
    return result;
}

} // namespace mvs
