// What a run records: the time lines of the devices and their loads.
#include "DecisionSystem.h"

#include <algorithm>
#include <cstring>

void TDevice::CalcLoad() {
    const size_t n = TimeLine.size() - 1;
    if (n == 0) {
        Load = 0;
        return;
    }
    size_t busy = 0;
    for (size_t k = 1; k <= n; ++k)
        if (TimeLine[k].Status == DeviceWorking)
            ++busy;
    Load = static_cast<double>(busy) / static_cast<double>(n) * 100;
}

namespace {

void Record(TDevice& device, uint16_t from, uint16_t next) {
    // One entry per tick up to the next event, filled by doubling copies: the lines are long.
    std::vector<TTimeSlot>& line = device.TimeLine;
    line.resize(static_cast<size_t>(next) + 1);
    TTimeSlot* first = line.data() + from + 1;
    const size_t count = static_cast<size_t>(next - from);
    *first = TTimeSlot{device.TaskNo, device.VertexNo, device.Status};
    for (size_t done = 1; done < count;) {
        const size_t chunk = std::min(done, count - done);
        std::memcpy(first + done, first, chunk * sizeof(TTimeSlot));
        done += chunk;
    }
}

} // namespace

void TDecisionSystem::RecordTimeLines(uint16_t Next) {
    // The preliminary pass's time lines are emptied before the main pass, so they are not kept.
    if (Next == CurrentTime || Pass == 0)
        return;
    for (int i = 1; i <= CPUCount; ++i)
        Record(*CPUs[i], CurrentTime, Next);
    for (int b = 1; b <= BusCount; ++b)
        Record(*Buses[b], CurrentTime, Next);
}

void TDecisionSystem::CalcAverageLoads() {
    double cpuSum = 0;
    for (int i = 1; i <= CPUCount; ++i)
        cpuSum += CPUs[i]->Load;
    CPULoad = cpuSum / CPUCount;
    double busSum = 0;
    for (int b = 1; b <= BusCount; ++b)
        busSum += Buses[b]->Load;
    BusLoad = BusCount > 0 ? busSum / BusCount : 0;
}
