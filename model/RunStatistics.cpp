// What a run records: the time lines of the devices and their loads.
#include "DecisionSystem.h"

#include <algorithm>

namespace mvs {

void TDevice::CalcLoad() {
    Load = RecordedTicks == 0 ? 0 : static_cast<double>(BusyTicks) / static_cast<double>(RecordedTicks) * 100;
}

namespace {

void Count(TDevice& device, uint16_t from, uint16_t next) {
    device.RecordedTicks += next - from;
    if (device.Status == DeviceWorking)
        device.BusyTicks += next - from;
}

void Record(TDevice& device, uint16_t from, uint16_t next) {
    Count(device, from, next);
    std::vector<TTimeSlot>& line = device.TimeLine;
    const TTimeSlot slot{device.TaskNo, device.VertexNo, device.Status};
    // A line written up to the current time grows by appends; its first block holds a typical run, so
    // short lines do not reallocate at every doubling.
    if (line.size() == static_cast<size_t>(from) + 1) {
        if (line.capacity() <= next)
            line.reserve(std::max<size_t>({2 * line.capacity(), static_cast<size_t>(next) + 1, 1024}));
        for (uint16_t k = from; k < next; ++k)
            line.push_back(slot);
        return;
    }
    line.resize(static_cast<size_t>(next) + 1);
    if (from < next)
        std::fill(line.begin() + from + 1, line.end(), slot);
}

} // namespace

void TDecisionSystem::RecordTimeLines(uint16_t Next) {
    // The preliminary pass's time lines are emptied before the main pass, so they are not kept.
    if (Next == CurrentTime || Pass == 0)
        return;
    const auto record = KeepTimeLines ? Record : Count;
    for (int i = 1; i <= FCPUCount; ++i)
        record(*FCPUs[i], CurrentTime, Next);
    for (int b = 1; b <= FBusCount; ++b)
        record(*FBuses[b], CurrentTime, Next);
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
