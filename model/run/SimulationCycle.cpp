// The two passes and their step: processor turns, the clock, releases, completions.
#include "DecisionSystemState.h"

#include "Errors.h"

#include <algorithm>
#include <bit>
#include <string>

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(MVS_NO_SIMD)
#include <emmintrin.h>
#endif

namespace mvs {

namespace {
// Runs a device's time line has room for at the start of the main pass: most runs need no more.
constexpr size_t TimeLineRoom = 128;
} // namespace

void TSystemState::ThrowClockLimit() {
    throw ClockLimitError(TMessage(TMessageId::ModelledTimeTooLong, {NoEvent - 1}));
}

void TSystemState::PreliminaryPass() {
    Pass = PreliminaryPassNo;
    // The nodes were ranked when the system was built or set by hand; the selection masks and the counts
    // follow them again unless the pass start or NodesSetByHand left them so.
    if (!NodesAsStarted) {
        EligibleFromNodes();
        NodesChanged();
    }
    NodesAsStarted = false;
    LogPassStart();
    while (!AllDone())
        PassStep<PreliminaryPassNo>();
}

void TSystemState::MainPass() {
    StartPass();
    NodesAsStarted = false;
    Pass = MainPassNo;
    for (int i = 1; i <= FCPUCount; ++i)
        MayTake[i] = 1;
    // Room for the runs of a typical time line, so that the lists do not grow run by run.
    if (KeepTimeLines) {
        for (int i = 1; i <= FCPUCount; ++i)
            FCPUs[i]->TimeLine.Reserve(TimeLineRoom);
        for (int b = 1; b <= FBusCount; ++b)
            FBuses[b]->TimeLine.Reserve(TimeLineRoom);
    }
    LogPassStart();
    while (!AllDone())
        PassStep<MainPassNo>();
    FTotalTime = CurrentTime;
    RecordAllDevices();
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->NodeCount; ++n) {
            NeededTransfers[t][n] = 0;
            StartedTransfers[t][n] = 0;
        }
    for (int i = 1; i <= FCPUCount; ++i)
        FCPUs[i]->CalcLoad();
    for (int b = 1; b <= FBusCount; ++b)
        FBuses[b]->CalcLoad();
    CalcAverageLoads();
}

void TSystemState::Step() {
    if (Pass == PreliminaryPassNo)
        PassStep<PreliminaryPassNo>();
    else
        PassStep<MainPassNo>();
}

template <uint8_t PassNo> void TSystemState::PassStep() {
    // The processors take their turns in order; a turn changes only the masks of its own processor, so the
    // next one to act is found among the later ones each time.
    const uint32_t waiting = AllCPUs & ~FreeCPUs & ~WorkingCPUs;
    // The tests are data, not branches: which processors pass them changes from step to step.
    const uint32_t arriving = ArrivingCPUs(waiting);
    // Buses are only taken during the turns, so a sleeper not awake now stays asleep until the clock. Only
    // the main pass's transfers sleep.
    uint32_t awake = ~SleepingCPUs;
    if constexpr (PassNo == MainPassNo) {
        const uint32_t wakers = WakingBuses();
        for (uint32_t m = SleepingCPUs; m != 0; m &= m - 1) {
            const int i = std::countr_zero(m);
            awake |= static_cast<uint32_t>((SleepBuses[i] & wakers) != 0) << i;
        }
    }
    uint32_t later = AllCPUs;
    for (;;) {
        const uint32_t mayTake = NoneEligibleAt != EligibleChanges ? FreeCPUs : 0;
        uint32_t others;
        if constexpr (PassNo == PreliminaryPassNo)
            others = FindFreeBus() != 0 ? RequestingCPUs & waiting : 0;
        else
            others = PendingCPUs & ~QuietPorts & (awake | ~SleepingCPUs);
        const uint32_t turns = later & (arriving | others | mayTake);
        if (turns == 0)
            break;
        const int i = std::countr_zero(turns);
        later &= ~((2u << i) - 1);
        if constexpr (PassNo == PreliminaryPassNo) {
            PreliminaryTurn(i, (arriving >> i & 1) != 0);
        } else {
            // A sleeper awake at the start of the step whose buses earlier turns have taken has nothing to
            // do: a waiting one is as its last turn left it.
            const uint32_t bit = 1u << i;
            if (((arriving | mayTake) & bit) == 0 && (SleepingCPUs & bit) != 0 &&
                (SleepBuses[i] & WakingBuses()) == 0)
                continue;
            MainTurn(i, (arriving >> i & 1) != 0);
        }
    }
    // Releases and completions change no other device's status or finish time, so the devices due are
    // those the clock found.
    const TDueDevices due = AdvanceClock();
    if constexpr (PassNo == PreliminaryPassNo)
        ReleasePreliminaryBuses(due.Buses);
    else
        for (uint32_t m = due.Buses; m != 0; m &= m - 1)
            ReleaseBus(std::countr_zero(m));
    for (uint32_t m = due.CPUs; m != 0; m &= m - 1)
        FinishNodeIn<PassNo>(std::countr_zero(m));
    if (FullReadyScan || !CompletedSinceUpdate.empty())
        UpdateReady();
}

// A free processor takes nothing while its gate is shut, nor while the eligible nodes are those it last
// found none among. What it received before matters again only for the node it takes.
void TSystemState::PreliminaryTurn(int i, bool Arrived) {
    const TCPU& cpu = *FCPUs[i];
    if (cpu.Status == DeviceFree) {
        if (MayTake[i] == 1 && NoneEligibleAt != EligibleChanges) {
            InputState[i] = 0;
            // Without a free bus a request sets up nothing.
            if (TakeNodeIn<PreliminaryPassNo>(i) && !StartNodeIn<PreliminaryPassNo>(i) && FindFreeBus() != 0)
                RequestInputs(i);
        }
    } else if (cpu.Status == DeviceWaiting) {
        if (!ResumeWaiting<PreliminaryPassNo>(i, Arrived) && FindFreeBus() != 0)
            RequestInputs(i);
    }
    const uint32_t bit = 1u << i;
    RequestingCPUs = cpu.DonePrefix < cpu.Inputs.size() ? RequestingCPUs | bit : RequestingCPUs & ~bit;
}

void TSystemState::MainTurn(int i, bool Arrived) {
    const TCPU& cpu = *FCPUs[i];
    if (cpu.Status == DeviceFree) {
        if (MayTake[i] == 1 && NoneEligibleAt != EligibleChanges) {
            InputState[i] = 0;
            Wake(i);
            if (TakeNodeIn<MainPassNo>(i))
                StartNodeIn<MainPassNo>(i);
        }
    } else if (cpu.Status == DeviceWaiting) {
        ResumeWaiting<MainPassNo>(i, Arrived);
    }
    // An executing processor still sends and receives the data of its earlier nodes.
    if (TransfersToLookAt(i)) {
        StartTransfer(i);
        NotePending(i);
    }
}

// StartNode for a processor that waits: in most turns its inputs are not there, and it stays as it was
// left by the StartNode that found them missing.
template <uint8_t PassNo> bool TSystemState::ResumeWaiting(int i, bool Arrived) {
    if (Arrived)
        return StartNodeIn<PassNo>(i);
    TCPU& cpu = *FCPUs[i];
    cpu.DataArrived = 0;
    cpu.FinishTime = 0;
    return false;
}

bool TSystemState::TakeNode(int i) {
    return Pass == PreliminaryPassNo ? TakeNodeIn<PreliminaryPassNo>(i) : TakeNodeIn<MainPassNo>(i);
}

template <uint8_t PassNo> bool TSystemState::TakeNodeIn(int i) {
    TCPU& cpu = *FCPUs[i];
    const bool knownNone = MayTake[i] == 1 && NoneEligibleAt == EligibleChanges;
    TNodeRef chosen = knownNone ? TNodeRef{} : SelectFrom(i);
    if (chosen.TaskNo == 0 || chosen.NodeNo == 0) {
        if (MayTake[i] == 1)
            NoneEligibleAt = EligibleChanges;
        if (cpu.Status != DeviceFree)
            RecordIn<PassNo>(cpu);
        SetStatus(cpu, i, DeviceFree);
        return false;
    }
    const TNodeRef strategyPick = chosen;
    if (PassNo == MainPassNo && Chooser != nullptr) [[unlikely]] {
        chosen = Choose(i, chosen);
        // Kept free by a schedule: the others may still take what is ready, so nothing is marked as none.
        if (chosen.TaskNo == 0)
            return false;
    }
    ++EligibleChanges;
    const int t = chosen.TaskNo, n = chosen.NodeNo;
    if (Log != nullptr) [[unlikely]]
        LogTake(i, chosen, strategyPick);
    RecordIn<PassNo>(cpu);
    cpu.TaskNo = chosen.TaskNo;
    cpu.NodeNo = chosen.NodeNo;
    TNode& v = Node(t, n);
    v.Taken = 1;
    ClearEligible(t, n);
    MayTake[i] = 0;
    // The node's processor is the one that ran it in the main pass, so tables and diagram agree.
    if (v.CPU == 0 || PassNo == MainPassNo)
        v.CPU = static_cast<uint8_t>(i);
    if (PassNo == PreliminaryPassNo && n > 1)
        for (int k = 1; k <= v.PredCount; ++k)
            cpu.Inputs.push_back({chosen.TaskNo, v.Preds[k], chosen.TaskNo, chosen.NodeNo,
                                  static_cast<uint8_t>(v.PredVolumes[k]), 0});
    if (PassNo == MainPassNo)
        for (int k = 1; k <= v.PredCount; ++k)
            cpu.Transfers.push_back({chosen.TaskNo, chosen.NodeNo, chosen.TaskNo, v.Preds[k],
                                     Node(t, v.Preds[k]).CPU, static_cast<uint8_t>(v.PredVolumes[k]), 0});
    if (Log != nullptr && n > 1) [[unlikely]]
        for (int k = 1; k <= v.PredCount; ++k)
            LogTransfer(TRunEventKind::TransferRequested, i, 0,
                        {chosen.TaskNo, chosen.NodeNo, chosen.TaskNo, v.Preds[k], Node(t, v.Preds[k]).CPU,
                         static_cast<uint8_t>(v.PredVolumes[k]), 0});
    if (PassNo == MainPassNo && v.PredCount > 0)
        PendingCPUs |= 1u << i;
    SetStatus(cpu, i, DeviceWaiting);
    Wake(i);
    return true;
}

bool TSystemState::StartNode(int i) {
    return Pass == PreliminaryPassNo ? StartNodeIn<PreliminaryPassNo>(i) : StartNodeIn<MainPassNo>(i);
}

template <uint8_t PassNo> bool TSystemState::StartNodeIn(int i) {
    TCPU& cpu = *FCPUs[i];
    const bool ok = CheckInputs<PassNo>(i);
    cpu.DataArrived = ok ? 1 : 0;
    if (ok) {
        RecordIn<PassNo>(cpu);
        TNode& v = Node(cpu.TaskNo, cpu.NodeNo);
        cpu.FinishTime = EndOfActivity(v.Time);
        SetStatus(cpu, i, DeviceWorking);
        v.StartTime = CurrentTime;
        if (Log != nullptr) [[unlikely]]
            LogNode(TRunEventKind::Start, i, cpu.TaskNo, cpu.NodeNo);
        return true;
    }
    if (cpu.Status != DeviceWaiting)
        RecordIn<PassNo>(cpu);
    SetStatus(cpu, i, DeviceWaiting);
    cpu.FinishTime = 0;
    return false;
}

template <uint8_t PassNo> bool TSystemState::CheckInputs(int i) {
    if (PassNo == PreliminaryPassNo && FCPUs[i]->NodeNo == 1)
        MayTake[i] = 1;
    return InputsArrived(i);
}

void TSystemState::NodesChanged() {
    IncompleteNodes = 0;
    for (int t = 1; t <= FTaskCount; ++t) {
        CompleteNodes[t] = 0;
        for (int n = 1; n <= FTasks[t]->NodeCount; ++n) {
            const bool complete = Node(t, n).State == NodeComplete;
            IncompleteNodes += complete ? 0 : 1;
            CompleteNodes[t] |= static_cast<uint32_t>(complete) << n;
        }
    }
    ReadinessFromScratch();
}

void TSystemState::ReadinessFromScratch() {
    FullReadyScan = true;
    CompletedSinceUpdate.clear();
    ++EligibleChanges;
}

void TSystemState::MaskPredecessors() {
    static_assert(MaxNodes < 32);
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->NodeCount; ++n) {
            const TNode& v = Node(t, n);
            PredNodes[t][n] = 0;
            for (int k = 1; k <= v.PredCount; ++k)
                PredNodes[t][n] |= 1u << v.Preds[k];
        }
}

void TSystemState::MarkComplete(int t, int n) {
    if (Log != nullptr) [[unlikely]]
        LogNode(TRunEventKind::Complete, 0, t, n);
    TNode& v = Node(t, n);
    if (v.State != NodeComplete)
        --IncompleteNodes;
    v.State = NodeComplete;
    CompleteNodes[t] |= 1u << n;
    ClearEligible(t, n);
    CompletedSinceUpdate.push_back({static_cast<uint8_t>(t), static_cast<uint8_t>(n)});
}

void TSystemState::CompleteNode(int i, int t, int n) {
    MarkComplete(t, n);
    // A completed entry node lets every processor take the next node.
    if (n == 1)
        for (int j = 1; j <= FCPUCount; ++j)
            MayTake[j] = 1;
    MayTake[i] = 1;
}

void TSystemState::FinishNode(int i) {
    if (Pass == PreliminaryPassNo)
        FinishNodeIn<PreliminaryPassNo>(i);
    else
        FinishNodeIn<MainPassNo>(i);
}

template <uint8_t PassNo> void TSystemState::FinishNodeIn(int i) {
    TCPU& cpu = *FCPUs[i];
    const int t = cpu.TaskNo, n = cpu.NodeNo;
    TNode& v = Node(t, n);
    if (Log != nullptr) [[unlikely]]
        LogNode(TRunEventKind::End, i, t, n);
    if (PassNo == PreliminaryPassNo)
        MarkComplete(t, n);
    else if (v.SuccCount == 0)
        CompleteNode(i, t, n);
    v.EndTime = CurrentTime;
    RecordIn<PassNo>(cpu);
    // One loop a pass: its length is the part that is hard to foresee.
    if (PassNo == MainPassNo)
        for (int k = 1; k <= v.SuccCount; ++k) {
            cpu.Outputs.push_back({cpu.TaskNo, cpu.NodeNo, cpu.TaskNo, v.Succs[k]});
            cpu.Transfers.push_back({cpu.TaskNo, cpu.NodeNo, cpu.TaskNo, v.Succs[k], Node(t, v.Succs[k]).CPU,
                                     static_cast<uint8_t>(v.SuccVolumes[k]), 0});
        }
    else
        for (int k = 1; k <= v.SuccCount; ++k)
            cpu.Outputs.push_back({cpu.TaskNo, cpu.NodeNo, cpu.TaskNo, v.Succs[k]});
    if (v.SuccCount > 0)
        ProducingCPUs |= 1u << i;
    if (Log != nullptr && PassNo == MainPassNo) [[unlikely]]
        for (size_t k = cpu.Transfers.size() - v.SuccCount; k < cpu.Transfers.size(); ++k)
            LogTransfer(TRunEventKind::TransferRequested, i, 0, cpu.Transfers[k]);
    // New records have not started.
    if (PassNo == MainPassNo && v.SuccCount > 0)
        PendingCPUs |= 1u << i;
    cpu.TaskNo = 0;
    cpu.NodeNo = 0;
    SetStatus(cpu, i, DeviceFree);
    cpu.FinishTime = 0;
    cpu.DataArrived = 0;
    InputState[i] = 0;
    Wake(i);
}

void TSystemState::UpdateReady() {
    auto update = [&](int t, int n) {
        TNode& v = Node(t, n);
        // Predecessors never become incomplete again, so only waiting nodes can change.
        if (n < 2 || v.State != NodeWaiting || (PredNodes[t][n] & ~CompleteNodes[t]) != 0)
            return;
        v.State = NodeReady;
        if (Log != nullptr) [[unlikely]]
            LogNode(TRunEventKind::Ready, 0, t, n);
        // A waiting node's bit is clear, and stays so if it was taken by hand.
        if (v.Taken == 0)
            SetEligible(t, n);
        ++EligibleChanges;
    };
    if (FullReadyScan) {
        FullReadyScan = false;
        for (int t = 1; t <= FTaskCount; ++t)
            for (int n = 2; n <= FTasks[t]->NodeCount; ++n)
                update(t, n);
    } else {
        for (const TNodeRef done : CompletedSinceUpdate) {
            const TNode& v = Node(done.TaskNo, done.NodeNo);
            for (int k = 1; k <= v.SuccCount; ++k)
                update(done.TaskNo, v.Succs[k]);
        }
    }
    CompletedSinceUpdate.clear();
}

bool TSystemState::AllDone() const {
    return IncompleteNodes == 0;
}

namespace {

static_assert(MaxCPUs < 24 && MaxBuses < 24);

// The earliest of the times and the entries (bit k: entry k) that come then. Idle entries hold the
// largest value, so they never come first while a device works.
struct TEarliest {
    uint16_t Time;
    uint64_t Entries;
};

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(MVS_NO_SIMD)
// Unsigned 16-bit minimum in plain SSE2: a - (a -sat b).
__m128i Min16(__m128i a, __m128i b) {
    return _mm_sub_epi16(a, _mm_subs_epu16(a, b));
}

// Only the first Vectors groups of eight entries are in use; the rest are idle.
template <int Vectors> TEarliest Earliest(const std::array<uint16_t, 48>& Times) {
    const auto* p = reinterpret_cast<const __m128i*>(Times.data());
    __m128i v[Vectors];
    for (int k = 0; k < Vectors; ++k)
        v[k] = _mm_load_si128(p + k);
    __m128i m = v[0];
    for (int k = 1; k < Vectors; ++k)
        m = Min16(m, v[k]);
    m = Min16(m, _mm_srli_si128(m, 8));
    m = Min16(m, _mm_srli_si128(m, 4));
    m = Min16(m, _mm_srli_si128(m, 2));
    const auto time = static_cast<uint16_t>(_mm_cvtsi128_si32(m));
    const __m128i t = _mm_set1_epi16(static_cast<short>(time));
    uint64_t entries = 0;
    for (int k = 0; k < Vectors; k += 2) {
        const __m128i pair = _mm_packs_epi16(_mm_cmpeq_epi16(v[k], t), _mm_cmpeq_epi16(v[k + 1], t));
        entries |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(pair))) << (8 * k);
    }
    return {time, entries};
}

TEarliest Earliest(const std::array<uint16_t, 48>& Times, int Vectors) {
    // A run keeps its configuration, so the choice is foreseen.
    if (Vectors <= 2)
        return Earliest<2>(Times);
    if (Vectors <= 4)
        return Earliest<4>(Times);
    return Earliest<6>(Times);
}
#else
TEarliest Earliest(const std::array<uint16_t, 48>& Times, int Vectors) {
    const size_t used = static_cast<size_t>(Vectors) * 8;
    uint16_t time = UINT16_MAX;
    for (size_t k = 0; k < used; ++k)
        time = std::min(time, Times[k]);
    uint64_t entries = 0;
    for (size_t k = 0; k < used; ++k)
        entries |= static_cast<uint64_t>(Times[k] == time) << k;
    return {time, entries};
}
#endif

} // namespace

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(MVS_NO_SIMD)
uint32_t TSystemState::ArrivingCPUs(uint32_t Waiting) const {
    const auto* marked = reinterpret_cast<const __m128i*>(InputState.data());
    const auto* ends = reinterpret_cast<const __m128i*>(LastTransferEnd.data());
    const __m128i one = _mm_set1_epi16(1), now = _mm_set1_epi16(static_cast<short>(CurrentTime));
    auto eight = [&](int k) {
        return _mm_and_si128(_mm_cmpeq_epi16(_mm_load_si128(marked + k), one),
                             _mm_cmpeq_epi16(_mm_load_si128(ends + k), now));
    };
    const auto low = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(eight(0), eight(1))));
    const auto high =
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(eight(2), _mm_setzero_si128())));
    return Waiting & (EntryCPUs | low | high << 16);
}
#else
uint32_t TSystemState::ArrivingCPUs(uint32_t Waiting) const {
    uint32_t arriving = 0;
    for (uint32_t m = Waiting; m != 0; m &= m - 1)
        if (InputsArrived(std::countr_zero(m)))
            arriving |= m & -m;
    return arriving;
}
#endif

TSystemState::TDueDevices TSystemState::AdvanceClock() {
    // The working devices' finish times are read from one small table at once.
    const TEarliest earliest = Earliest(FinishTimes, ClockVectors);
    const uint16_t next = std::min(earliest.Time, NoEvent);
    const uint64_t dueMask = earliest.Entries;
    const TDueDevices due{static_cast<uint32_t>(dueMask) & WorkingCPUs,
                          static_cast<uint32_t>(dueMask >> BusFinishBase) & WorkingBuses};
    // Nothing busy and nothing taken: no later step can differ from this one.
    if (WorkingCPUs == 0 && WorkingBuses == 0)
        throw RunError(FBusCount == 0 ? TMessageId::NoBusesForTransfer : TMessageId::NoDeviceBusy);
    if (Log != nullptr && next != CurrentTime) [[unlikely]]
        LogTick(static_cast<uint16_t>(next));
    CurrentTime = static_cast<uint16_t>(next);
    return due;
}

void TSystemState::StartPass() {
    CurrentTime = 0;
    // The devices as built; the lists keep their room.
    for (int i = 1; i <= FCPUCount; ++i)
        FCPUs[i]->Reset();
    for (int b = 1; b <= FBusCount; ++b)
        FBuses[b]->Reset();
    WorkingCPUs = WorkingBuses = PendingCPUs = QuietPorts = SleepingCPUs = RequestingCPUs = ProducingCPUs =
        EntryCPUs = 0;
    FreeCPUs = AllCPUs;
    FinishTimes = IdleFinishTimes();
    // The nodes keep the ranks they got when the system was configured or they were set by hand; the entry
    // nodes are the eligible ones. None is complete, so the counts need no scan.
    EligibleRanks = {};
    IncompleteNodes = 0;
    for (int t = 1; t <= FTaskCount; ++t) {
        for (int n = 1; n <= FTasks[t]->NodeCount; ++n) {
            TNode& v = Node(t, n);
            v.State = n == 1 ? NodeReady : NodeWaiting;
            v.Taken = 0;
        }
        SetEligible(t, 1);
        CompleteNodes[t] = 0;
        IncompleteNodes += FTasks[t]->NodeCount;
    }
    ReadinessFromScratch();
    NodesAsStarted = true;
}

void TSystemState::NodesSetByHand() {
    MaskPredecessors();
    RankNodes();
    EligibleFromNodes();
    NodesChanged();
    NodesAsStarted = true;
}

void TSystemState::DevicesSetByHand() {
    WorkingCPUs = WorkingBuses = QuietPorts = SleepingCPUs = RequestingCPUs = ProducingCPUs = EntryCPUs = 0;
    FinishTimes = IdleFinishTimes();
    for (int i = 1; i <= FCPUCount; ++i) {
        SetStatus(*FCPUs[i], i, FCPUs[i]->Status);
        NotePending(i);
        if (FCPUs[i]->Inputs.size() > 1)
            RequestingCPUs |= 1u << i;
        if (FCPUs[i]->Outputs.size() > 1)
            ProducingCPUs |= 1u << i;
    }
    for (int b = 1; b <= FBusCount; ++b) {
        SetBusFinish(*FBuses[b], b, FBuses[b]->FinishTime);
        if (FBuses[b]->Active())
            WorkingBuses |= 1u << b;
    }
}

} // namespace mvs
