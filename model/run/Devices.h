// Processors and buses of the modelled system, and the records their lists hold.
#pragma once

#include "TimeLine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mvs {

// Device statuses. A processor waits (DeviceWaiting) after taking a node until its inputs arrive.
constexpr uint8_t DeviceWorking = 0;
constexpr uint8_t DeviceFree = 1;
constexpr uint8_t DeviceWaiting = 2;

// A task slot and a node of it; (0, 0) means none.
struct TNodeRef {
    uint8_t TaskNo = 0;
    uint8_t NodeNo = 0;
    bool operator==(const TNodeRef&) const = default;
};

struct TOutputRec {
    uint8_t TaskNo = 0;
    uint8_t NodeNo = 0;
    uint8_t PeerTaskNo = 0;
    uint8_t PeerNodeNo = 0;
};

// The records are padded to eight bytes: a list's length and a record's place are then shifts, not divisions
// and multiplications by seven or six, in loops the cycle runs at every turn.
struct TTransferRec {
    uint8_t TaskNo = 0;
    uint8_t NodeNo = 0;
    uint8_t PeerTaskNo = 0;
    uint8_t PeerNodeNo = 0;
    uint8_t PeerCPU = 0;
    uint8_t Volume = 0;
    uint8_t Started = 0;
    uint8_t Padding = 0;
};
static_assert(sizeof(TTransferRec) == 8);

// The input a waiting node needs from one predecessor (preliminary pass).
struct TInputRec {
    uint8_t TaskNo = 0;
    uint8_t PredNodeNo = 0;
    uint8_t OwnerTaskNo = 0;
    uint8_t NodeNo = 0;
    uint8_t Volume = 0;
    uint8_t Done = 0;
    uint8_t Padding[2] = {};
};
static_assert(sizeof(TInputRec) == 8);

// Lists keep a placeholder entry 0, so the last index is the number of entries; Room entries fit without
// the list growing.
template <typename T> std::vector<T> EmptyList(size_t Room = 0) {
    std::vector<T> list;
    list.reserve(Room + 1);
    list.emplace_back();
    return list;
}

class TDevice {
  public:
    uint8_t Status = DeviceFree;
    uint16_t FinishTime = 0;
    uint8_t TaskNo = 0;
    uint8_t NodeNo = 0;
    TTimeLine TimeLine;
    // Ticks recorded so far and those in which the device worked, kept whether or not the time line is.
    uint32_t RecordedTicks = 0;
    uint32_t BusyTicks = 0;
    double Load = 0;
    // The last tick recorded. A device is recorded only when what it does changes, and at the end of the run.
    uint16_t RecordedTo = 0;

    bool Active() const { return Status == DeviceWorking; }
    // As built: free, nothing recorded; the time line keeps its room.
    void Reset() {
        Status = DeviceFree;
        FinishTime = 0;
        TaskNo = NodeNo = 0;
        TimeLine.Clear();
        RecordedTicks = BusyTicks = 0;
        Load = 0;
        RecordedTo = 0;
    }
    // Records what the device does now for the ticks after RecordedTo up to Now; KeepLine also adds them to
    // the time line. The counts are kept inline: a run without time lines records at every change.
    void RecordTo(uint16_t Now, bool KeepLine) {
        const uint32_t ticks = Now - RecordedTo;
        RecordedTicks += ticks;
        if (Status == DeviceWorking)
            BusyTicks += ticks;
        if (KeepLine)
            KeepSpan(Now);
        RecordedTo = Now;
    }
    // Adds what the device does now up to tick Now to the time line; out of line, as runs without time
    // lines record in the cycle's innermost steps.
    void KeepSpan(uint16_t Now);
    // Load := percentage of the recorded ticks in which the device worked.
    void CalcLoad();
};

class TCPU : public TDevice {
  public:
    TCPU() = default;
    // With room for the records of Arcs arcs in every list.
    explicit TCPU(size_t Arcs)
        : Outputs(EmptyList<TOutputRec>(Arcs)), Transfers(EmptyList<TTransferRec>(2 * Arcs)),
          Inputs(EmptyList<TInputRec>(Arcs)) {}

    uint8_t PortBusy = 0;
    uint8_t DataArrived = 0;
    std::vector<TOutputRec> Outputs = EmptyList<TOutputRec>();
    std::vector<TTransferRec> Transfers = EmptyList<TTransferRec>();
    std::vector<TInputRec> Inputs = EmptyList<TInputRec>();

    // Scan positions that skip the records every scan would pass over: the leading started transfers
    // (and whether an output record is among them) and the leading inputs that are done.
    size_t StartedPrefix = 1;
    bool StartedPrefixHasOutput = false;
    size_t DonePrefix = 1;

    // As built, the lists keeping their room.
    void Reset() {
        TDevice::Reset();
        PortBusy = DataArrived = 0;
        Outputs.resize(1);
        Transfers.resize(1);
        Inputs.resize(1);
        StartedPrefix = DonePrefix = 1;
        StartedPrefixHasOutput = false;
    }
};

class TBus : public TDevice {
  public:
    uint8_t Source = 0;
    uint8_t Dest = 0;
    uint8_t PeerTaskNo = 0;
    uint8_t PeerNodeNo = 0;

    void Reset() {
        TDevice::Reset();
        Source = Dest = PeerTaskNo = PeerNodeNo = 0;
    }
};

} // namespace mvs
