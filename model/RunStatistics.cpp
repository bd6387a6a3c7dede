// What a run records: the time lines of the devices and their loads.
#include "DecisionSystem.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace mvs {

void TDevice::CalcLoad() {
    Load = RecordedTicks == 0 ? 0 : static_cast<double>(BusyTicks) / static_cast<double>(RecordedTicks) * 100;
}

namespace {

// Count copies of Slot from Line on, two a store of eight bytes: the last store may write up to
// SlotOvershoot slots past them, which the caller either fills next or leaves unused.
constexpr size_t SlotOvershoot = 2;
void FillSlots(TTimeSlot* Line, size_t Count, TTimeSlot Slot) {
    uint64_t two;
    if constexpr (std::endian::native == std::endian::little) {
        const uint64_t one = Slot.TaskNo | uint64_t{Slot.VertexNo} << 8 | uint64_t{Slot.Status} << 16;
        two = one | one << 24 | one << 48;
    } else {
        const std::array<TTimeSlot, 3> three{Slot, Slot, Slot};
        std::memcpy(&two, three.data(), sizeof two);
    }
    for (size_t k = 0; k < Count; k += 2)
        std::memcpy(Line + k, &two, sizeof two);
}

} // namespace

void TDevice::KeepSpan(uint16_t Now) {
    Spans.push_back({Now, {TaskNo, VertexNo, Status}});
}

void TDevice::WriteTimeLine() {
    if (Spans.empty())
        return;
    // The new ticks are written once, span after span, into a block that is not filled first (with room
    // for the last span's overshoot), and go onto the line in one copy.
    const size_t first = TimeLine.size();
    const size_t count = size_t{Spans.back().End} + 1 - first;
    const auto ticks = std::make_unique_for_overwrite<TTimeSlot[]>(count + SlotOvershoot);
    size_t from = 0;
    for (const TSpan& span : Spans) {
        const size_t to = size_t{span.End} + 1 - first;
        FillSlots(ticks.get() + from, to - from, span.Slot);
        from = to;
    }
    TimeLine.insert(TimeLine.end(), ticks.get(), ticks.get() + count);
    Spans.clear();
}

// The preliminary pass's time lines are emptied before the main pass, so that pass records nothing.
void TDecisionSystem::RecordAllDevices() {
    for (int i = 1; i <= FCPUCount; ++i)
        Record(*FCPUs[i]);
    for (int b = 1; b <= FBusCount; ++b)
        Record(*FBuses[b]);
}

void TDecisionSystem::WriteTimeLines() {
    for (int i = 1; i <= FCPUCount; ++i)
        FCPUs[i]->WriteTimeLine();
    for (int b = 1; b <= FBusCount; ++b)
        FBuses[b]->WriteTimeLine();
}

void TDecisionSystem::CalcAverageLoads() {
    double cpuSum = 0;
    for (int i = 1; i <= FCPUCount; ++i)
        cpuSum += FCPUs[i]->Load;
    FCPULoad = cpuSum / FCPUCount;
    double busSum = 0;
    for (int b = 1; b <= FBusCount; ++b)
        busSum += FBuses[b]->Load;
    FBusLoad = FBusCount > 0 ? busSum / FBusCount : 0;
}

} // namespace mvs
