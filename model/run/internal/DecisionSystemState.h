// The state of a modelled system and the steps of a run on it, for the engine's sources and its tests.
#pragma once

#include "DecisionSystem.h"
#include "Devices.h"
#include "RunLog.h"
#include "TaskGraph.h"
#include "TaskSet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mvs {

// Candidate bus meaning "the arc's bus is busy, look at later records".
constexpr int WaitBus = 100;

// What a chosen run asks at its decisions (see ChosenRun.cpp).
struct TRunChooser;

// Values of Pass.
constexpr uint8_t PreliminaryPassNo = 0;
constexpr uint8_t MainPassNo = 1;

// Everything a TDecisionSystem holds, and the cycle that works on it: the cycle's steps are members here, so
// its hot paths read the tables directly and stay inlined.
class TSystemState {
  public:
    TSystemState(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy, TTaskSet Tasks,
                 const TTaskPriorities& Priorities);
    TSystemState(const TSystemState&) = delete;
    TSystemState& operator=(const TSystemState&) = delete;

    // As TDecisionSystem's.
    void Reconfigure(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy);
    void PreliminaryPass();
    void MainPass();
    void Run();
    void SetKeepTimeLines(bool Keep) { KeepTimeLines = Keep; }
    void SetKeepRunLog(bool Keep, bool WithPreliminary);
    const TRunLog* RunLog() const { return FRunLog.get(); }
    const TNode& Node(int t, int n) const { return FTasks[t]->Nodes[n]; }

    // The tables and steps of a run; open so that tests can set up a state and take one step.
    uint8_t Pass = 0;
    uint16_t CurrentTime = 0;
    bool KeepTimeLines = true;
    uint8_t FCPUCount = 0;
    uint8_t FBusCount = 0;
    // Devices 1..count and task slots 1..count; they point into the stores below.
    std::array<TCPU*, MaxCPUs + 1> FCPUs{};
    std::array<TBus*, MaxBuses + 1> FBuses{};
    uint8_t FStrategy = 0;
    uint8_t FTaskCount = 0;
    std::array<TTaskGraph*, MaxTasks + 1> FTasks{};
    std::array<std::string, MaxTasks + 1> FTaskNames{};
    uint16_t FTotalTime = 0;
    double FCPULoad = 0;
    double FBusLoad = 0;

    // Per processor and per node of a task slot.
    std::array<int, MaxCPUs + 1> NextBus{};
    // Ticks and flags of 16 bits with room for 24, so that the step compares them all in a few vector
    // instructions.
    using TCPUFlags = std::array<uint16_t, 24>;
    alignas(16) TCPUFlags InputState{};
    alignas(16) TCPUFlags LastTransferEnd{};
    std::array<int, MaxCPUs + 1> MayTake{};
    using TNodeTable = std::array<std::array<int, MaxNodes + 1>, MaxTasks + 1>;
    TNodeTable NeededTransfers{};
    TNodeTable StartedTransfers{};
    TNodeTable StartedInputs{};
    // [task slot][receiving node][sending node]; only the rows of the slots' nodes are cleared.
    std::array<std::array<std::array<uint8_t, MaxNodes + 1>, MaxNodes + 1>, MaxTasks + 1> EdgeBus;

    // Simulation cycle: one step of the pass running (PassStep for a pass known when compiled).
    void Step();
    template <uint8_t PassNo> void PassStep();
    bool TakeNode(int i);
    bool StartNode(int i);
    template <uint8_t PassNo> bool CheckInputs(int i);
    void FinishNode(int i);
    // The same for a pass known when compiled, as the turns and the step call them.
    template <uint8_t PassNo> bool TakeNodeIn(int i);
    template <uint8_t PassNo> bool StartNodeIn(int i);
    template <uint8_t PassNo> void FinishNodeIn(int i);
    void UpdateReady();
    bool AllDone() const;
    // A chosen run's chooser, nullptr while the strategy alone chooses: the main pass's take asks it.
    TRunChooser* Chooser = nullptr;
    // The node free processor i takes where the strategy would take Chosen; stops the run by throwing when
    // the choices end there. None when a schedule keeps the processor free: its next node is not ready.
    TNodeRef Choose(int i, TNodeRef Chosen);
    // Whether node (t, n) is ready and not taken: one a free processor may take now.
    bool IsCandidate(int t, int n) const { return IsEligible(t, n); }
    // Time 0, the devices as built, every node waiting but the entries: where a pass begins.
    void StartPass();

    // Bus transfers
    // The lowest free bus, 0 for none.
    int FindFreeBus() const {
        // Bit 31 is never a bus; it stands for none, so the count needs no branch.
        const int lowest = std::countr_zero((AllBuses & ~WorkingBuses) | 1u << 31);
        return lowest == 31 ? 0 : lowest;
    }
    void ReleaseBus(int b);
    // Bus b as released: free, carrying nothing, out of the clock's table.
    void ClearBus(TBus& bus, int b) {
        bus.TaskNo = bus.NodeNo = bus.PeerTaskNo = bus.PeerNodeNo = 0;
        bus.Status = DeviceFree;
        bus.Source = bus.Dest = 0;
        bus.FinishTime = 0;
        FinishTimes[BusFinishBase + b] = IdleFinish;
    }
    // ReleaseBus for the preliminary pass's buses in Buses (bit b: bus b).
    void ReleasePreliminaryBuses(uint32_t Buses);
    // Bus b starts carrying the data of processor Source.
    void StartBus(TBus& bus, int b, int Source) {
        bus.Status = DeviceWorking;
        WorkingBuses |= 1u << b;
        bus.Source = static_cast<uint8_t>(Source);
    }
    void RequestInputs(int i);
    void StartTransfer(int i);

    // Run statistics
    void CalcAverageLoads();

    TNode& Node(int t, int n) { return FTasks[t]->Nodes[n]; }
    // Node fields changed by hand: the selection masks and the cycle's bookkeeping follow them again. A
    // test that changes nodes calls it before the next pass.
    void NodesSetByHand();
    // Device fields changed by hand: the masks of free, working and pending devices follow them again.
    void DevicesSetByHand();

  private:
    std::unique_ptr<TRunLog> FRunLog;
    // The log of the pass running; nullptr when that pass is not logged, so every hook is one test.
    TRunLog* Log = nullptr;
    void LogPassStart();
    void LogTick(uint16_t Next) const;
    void LogNode(TRunEventKind Kind, int i, int t, int n) const;
    // StrategyPick is the node the strategy would take: a chooser may have taken another.
    void LogTake(int i, TNodeRef Chosen, TNodeRef StrategyPick) const;
    // An event of processor i's transfer record r on bus b (0: none).
    TRunEvent TransferEvent(TRunEventKind Kind, int i, int b, const TTransferRec& r) const;
    void LogTransfer(TRunEventKind Kind, int i, int b, const TTransferRec& r) const;
    // The first record from k on that has not started waits for Wait on bus b (0: any bus).
    void LogWaiting(int i, size_t k, TTransferWait Wait, int b) const;
    void LogInputSetUp(int i, int j, int b, const TInputRec& Input) const;
    void LogRelease(int b) const;
    // The bus carrying processor i's transfer, 0 for none.
    int PortBus(int i) const;

    std::vector<TCPU> CPUStore;
    std::vector<TBus> BusStore;
    std::vector<TTask> TaskStore;
    // The records of all arcs. A processor's lists start with room for twice its share of them, so they
    // rarely grow; a run's memory stays small, and a list that grows keeps its room for the next runs.
    size_t ListRoom = 0;
    size_t CPUListRoom() const { return std::min(ListRoom, 2 * ListRoom / FCPUCount + 8); }
    // The devices, the masks and the tables as built for the configuration; the tasks are in place.
    void Configure(uint8_t CPUCount, uint8_t BusCount, uint8_t Strategy);

    // Bit k: device k is working. The clock looks only at these, and a free bus is found without a scan.
    uint32_t WorkingCPUs = 0;
    uint32_t WorkingBuses = 0;
    uint32_t AllBuses = 0;
    // The finish time of every working device, processor i at i and bus b at BusFinishBase + b, and
    // IdleFinish for the others: the clock reads them from one small table, not from every device, and only
    // its first ClockVectors groups of eight, which hold every device of the configuration.
    int BusFinishBase = 0;
    int ClockVectors = 0;
    static constexpr uint16_t IdleFinish = UINT16_MAX;
    using TFinishTimes = std::array<uint16_t, 48>;
    static_assert(MaxCPUs + MaxBuses < 48);
    alignas(16) TFinishTimes FinishTimes = IdleFinishTimes();
    static constexpr TFinishTimes IdleFinishTimes() {
        TFinishTimes times{};
        times.fill(IdleFinish);
        return times;
    }
    void SetBusFinish(TBus& bus, int b, uint16_t Finish) {
        bus.FinishTime = Finish;
        FinishTimes[BusFinishBase + b] = bus.Status == DeviceWorking ? Finish : IdleFinish;
    }
    bool BusFree(int b) const {
        return static_cast<unsigned>(b) < 32 && ((AllBuses & ~WorkingBuses) >> b & 1) != 0;
    }
    // A step gives a turn only to the processors whose turn can change something: those whose inputs
    // arrive now, those with transfers to look at, in the preliminary pass those waiting with a request to
    // make while a bus is free, and the free ones while the eligible nodes have changed. Bit i of a mask:
    // processor i is free;
    uint32_t AllCPUs = 0;
    uint32_t FreeCPUs = 0;
    // has records StartTransfer looks at (see TransfersPending);
    uint32_t PendingCPUs = 0;
    // has a busy port that StartTransfer looked at since its records and input state last changed;
    uint32_t QuietPorts = 0;
    // has a free port and a last scan that started nothing. Such a scan changes nothing, and no later one
    // starts anything until its records grow, a sender writes the bus of one of its inputs, or a bus it
    // waited on is free: SleepBuses[i] holds those buses, bit 0 standing for any bus.
    uint32_t SleepingCPUs = 0;
    std::array<uint32_t, MaxCPUs + 1> SleepBuses{};
    // has input records a preliminary request would try (the first not done is known to be there);
    uint32_t RequestingCPUs = 0;
    // has output records, so a preliminary request takes a bus for it.
    uint32_t ProducingCPUs = 0;
    void Wake(int i) {
        SleepingCPUs &= ~(1u << i);
        QuietPorts &= ~(1u << i);
    }
    void Sleep(int i, uint32_t Buses) {
        SleepingCPUs |= 1u << i;
        SleepBuses[i] = Buses;
    }
    // The free buses, and bit 0 when there is one: a sleeper is awake when it shares a bit with these.
    uint32_t WakingBuses() const {
        const uint32_t free = AllBuses & ~WorkingBuses;
        return free | static_cast<uint32_t>(free != 0);
    }
    bool Awake(int i) const { return (SleepingCPUs >> i & 1) == 0 || (SleepBuses[i] & WakingBuses()) != 0; }
    bool TransfersToLookAt(int i) const { return (PendingCPUs & ~QuietPorts) >> i & 1 && Awake(i); }
    // What StartTransfer does for a busy port: the own input first in the queue marks the inputs there.
    bool BusyPortMarksInput(int i) const;
    void SetStatus(TCPU& cpu, int i, uint8_t Status) {
        cpu.Status = Status;
        const uint32_t bit = 1u << i;
        WorkingCPUs = Status == DeviceWorking ? WorkingCPUs | bit : WorkingCPUs & ~bit;
        FreeCPUs = Status == DeviceFree ? FreeCPUs | bit : FreeCPUs & ~bit;
        FinishTimes[i] = Status == DeviceWorking ? cpu.FinishTime : IdleFinish;
        EntryCPUs = cpu.NodeNo == 1 ? EntryCPUs | bit : EntryCPUs & ~bit;
    }
    // Brings the pending mask up to date for processor i, passing its leading started records first.
    void NotePending(int i) {
        TCPU& cpu = *FCPUs[i];
        PassStartedPrefix(cpu);
        const uint32_t bit = 1u << i;
        PendingCPUs = TransfersPending(cpu) ? PendingCPUs | bit : PendingCPUs & ~bit;
    }
    // A started record only ends the scan when it is an output and every bus is busy, so the leading started
    // records are passed over at once.
    static void PassStartedPrefix(TCPU& cpu) {
        while (cpu.StartedPrefix < cpu.Transfers.size() && cpu.Transfers[cpu.StartedPrefix].Started == 1) {
            const TTransferRec& r = cpu.Transfers[cpu.StartedPrefix];
            if (r.PeerNodeNo > r.NodeNo)
                cpu.StartedPrefixHasOutput = true;
            ++cpu.StartedPrefix;
        }
    }
    // Arrived: InputsArrived(i) when the step began. Only a processor's own turn changes what that reads, and
    // a processor has one turn a step, so the step's mask answers for a waiting one.
    void PreliminaryTurn(int i, bool Arrived);
    void MainTurn(int i, bool Arrived);
    // Whether a waiting processor's inputs are all there (CheckInputs without its side effect).
    bool InputsArrived(int i) const {
        return FCPUs[i]->NodeNo == 1 || (InputState[i] == 1 && LastTransferEnd[i] == CurrentTime);
    }
    // Bit i: InputsArrived(i), for the waiting processors in Waiting.
    uint32_t ArrivingCPUs(uint32_t Waiting) const;
    // Bit i: processor i holds an entry node, kept by SetStatus (a processor takes or drops a node only
    // before its status changes).
    uint32_t EntryCPUs = 0;
    template <uint8_t PassNo> bool ResumeWaiting(int i, bool Arrived);

    // Bit k of a mask: device k is busy and its activity ends at the new time.
    struct TDueDevices {
        uint32_t CPUs = 0;
        uint32_t Buses = 0;
    };
    TDueDevices AdvanceClock();
    // What a device did up to the current tick is recorded (main pass only) before it changes.
    template <uint8_t PassNo> void RecordIn(TDevice& Device) const {
        if (PassNo != PreliminaryPassNo && CurrentTime > Device.RecordedTo)
            Device.RecordTo(CurrentTime, KeepTimeLines);
    }
    void Record(TDevice& Device) const {
        if (Pass != PreliminaryPassNo)
            RecordIn<MainPassNo>(Device);
    }
    void RecordAllDevices();
    void CompleteNode(int i, int t, int n);
    // The tick an activity of Duration started now ends at; throws ClockLimitError past the clock.
    uint16_t EndOfActivity(int Duration) const {
        const int end = CurrentTime + Duration;
        if (end >= NoEvent) [[unlikely]]
            ThrowClockLimit();
        return static_cast<uint16_t>(end);
    }
    [[noreturn]] static void ThrowClockLimit();
    // StartTransfer changes nothing for a processor without records, nor for one whose port is free and
    // whose records are known to have started.
    static bool TransfersPending(const TCPU& cpu) {
        return cpu.Transfers.size() > 1 && (cpu.PortBusy != 0 || cpu.StartedPrefix < cpu.Transfers.size());
    }
    void NodesChanged();
    // The next UpdateReady looks at every node, and no earlier scan's finding of no eligible node holds.
    void ReadinessFromScratch();

    void MarkComplete(int t, int n);

    // The strategy's order of the nodes: the node of rank r is RankedNode[r], and a processor takes the
    // eligible node (ready and not taken) of the highest rank; bit r of EligibleRanks: that node is
    // eligible. The cycle keeps the bits as it changes those fields.
    void RankNodes();
    // What the strategy ranks a node by: its time (the least or the greatest first), its successor count or
    // whether it is on the critical path.
  public:
    static uint16_t RankValue(uint8_t Strategy, const TNode& v);

  private:
    // The strategy the nodes were last ranked for; none at first.
    int RankedFor = -1;
    void EligibleFromNodes();
    void UpdateEligible(int t, int n);
    // A node's bit where the cycle knows what it becomes: ready and not taken, or taken or complete.
    void SetEligible(int t, int n) {
        const unsigned r = NodeRank[t][n];
        EligibleRanks[r / 64] |= uint64_t{1} << (r % 64);
    }
    void ClearEligible(int t, int n) {
        const unsigned r = NodeRank[t][n];
        EligibleRanks[r / 64] &= ~(uint64_t{1} << (r % 64));
    }
    bool IsEligible(int t, int n) const;
    // The eligible node processor i takes under the strategy, (0, 0) for none.
    TNodeRef SelectFrom(int i) const {
        if (MayTake[i] != 1)
            return {};
        for (size_t w = EligibleRanks.size(); w-- > 0;)
            if (const uint64_t word = EligibleRanks[w]; word != 0)
                return RankedNode[w * 64 + 63 - static_cast<size_t>(std::countl_zero(word))];
        return {};
    }
    std::array<std::array<uint8_t, MaxNodes + 1>, MaxTasks + 1> NodeRank{};
    std::array<TNodeRef, MaxTasks * MaxNodes> RankedNode{};
    std::array<uint64_t, (MaxTasks * MaxNodes + 63) / 64> EligibleRanks{};

    // Readiness changes only for successors of nodes completed since the last UpdateReady; the first one
    // after the start of a pass looks at every node.
    bool FullReadyScan = true;
    std::vector<TNodeRef> CompletedSinceUpdate;
    // Nodes stay complete for the rest of a pass, so AllDone counts those that are not.
    int IncompleteNodes = 0;
    // Bit n of CompleteNodes[t]: node n of slot t is complete; of PredNodes[t][n]: node n has that
    // predecessor. A node is ready when its predecessors are a part of the complete ones.
    std::array<uint32_t, MaxTasks + 1> CompleteNodes{};
    std::array<std::array<uint32_t, MaxNodes + 1>, MaxTasks + 1> PredNodes{};
    void MaskPredecessors();
    // The eligible nodes change only when a node becomes ready or is taken; a scan that found none
    // for an open gate finds none again until then.
    uint32_t EligibleChanges = 0;
    uint32_t NoneEligibleAt = UINT32_MAX;
    // The nodes and the masks above are as StartPass or NodesSetByHand left them, no pass having run since:
    // the preliminary pass need not work them out again.
    bool NodesAsStarted = false;
};

} // namespace mvs
