// A device's time line: what it did at each tick of a run, kept as runs of equal ticks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace mvs {

// What a device did during one tick. Trivial, so that runs of it move as plain bytes; TTimeSlot{} is
// (0, 0, 0).
struct TTimeSlot {
    uint8_t TaskNo;
    uint8_t NodeNo;
    uint8_t Status;
    bool operator==(const TTimeSlot&) const = default;
};
static_assert(std::is_trivial_v<TTimeSlot>);

// Ticks from 1 on, as a list indexed by tick; tick 0 is the placeholder TTimeSlot{}, as a list's entry 0.
// A run keeps the ticks after the run before it up to its End, so a long activity costs one entry whatever
// its length; runs are never empty and two in a row always differ, so equal lines have equal runs.
class TTimeLine {
  public:
    struct TRun {
        uint16_t End;
        TTimeSlot Slot;
        bool operator==(const TRun&) const = default;
    };

    TTimeLine() = default;
    TTimeLine(const TTimeLine& Other) { *this = Other; }
    TTimeLine& operator=(const TTimeLine& Other);
    // A line moved from is empty, with no room.
    TTimeLine(TTimeLine&& Other) noexcept
        : FRuns(std::move(Other.FRuns)), FCount(std::exchange(Other.FCount, 0)),
          FRoom(std::exchange(Other.FRoom, 0)) {}
    TTimeLine& operator=(TTimeLine&& Other) noexcept {
        FRuns = std::move(Other.FRuns);
        FCount = std::exchange(Other.FCount, 0);
        FRoom = std::exchange(Other.FRoom, 0);
        return *this;
    }

    // The ticks held and the placeholder: the last tick is size() - 1.
    size_t size() const { return FCount == 0 ? 1 : size_t{FRuns[FCount - 1].End} + 1; }
    // The placeholder at tick 0 and past the last tick.
    const TTimeSlot& operator[](size_t Tick) const;
    std::span<const TRun> Runs() const { return {FRuns.get(), FCount}; }
    // The index of the run that holds Tick, 1 <= Tick < size().
    size_t RunOf(size_t Tick) const;
    // The first tick of run R.
    size_t FirstTick(size_t R) const { return R == 0 ? 1 : size_t{FRuns[R - 1].End} + 1; }

    // The ticks after the last one up to End held Slot; nothing when End is not past the last tick.
    void Append(uint16_t End, TTimeSlot Slot) {
        if (FCount != 0) {
            TRun& last = FRuns[FCount - 1];
            if (End <= last.End)
                return;
            // One test for the three fields: which of them changed is no matter here.
            if (((last.Slot.TaskNo ^ Slot.TaskNo) | (last.Slot.NodeNo ^ Slot.NodeNo) |
                 (last.Slot.Status ^ Slot.Status)) == 0) {
                last.End = End;
                return;
            }
        } else if (End == 0) {
            return;
        }
        // Growing is out of line, so that an append within the room is a store.
        if (FCount == FRoom) [[unlikely]]
            return AppendGrowing({End, Slot});
        FRuns[FCount++] = {End, Slot};
    }
    // The line of a tick list whose entry 0 is the placeholder (its value is not kept).
    void Assign(std::span<const TTimeSlot> Ticks);
    // Every tick, entry 0 the placeholder.
    std::vector<TTimeSlot> Ticks() const;
    void Clear() { FCount = 0; }
    // Room for Runs runs without growing.
    void Reserve(size_t Runs);

    bool operator==(const TTimeLine& Other) const;
    bool operator==(const std::vector<TTimeSlot>& Ticks) const;

  private:
    static constexpr size_t InitialRoom = 16;
    void AppendGrowing(TRun Run);
    // The runs are kept in a block of their own rather than a vector, so that an append needs no test of
    // its own for the room beside the one it makes.
    std::unique_ptr<TRun[]> FRuns;
    size_t FCount = 0;
    size_t FRoom = 0;
};

} // namespace mvs
