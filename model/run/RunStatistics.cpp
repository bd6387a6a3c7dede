// What a run records: the time lines of the devices and their loads.
#include "DecisionSystemState.h"

#include <cstdint>

namespace mvs {

void TDevice::CalcLoad() {
    Load = RecordedTicks == 0 ? 0 : static_cast<double>(BusyTicks) / static_cast<double>(RecordedTicks) * 100;
}

void TDevice::KeepSpan(uint16_t Now) {
    TimeLine.Append(Now, {TaskNo, NodeNo, Status});
}

// The preliminary pass's time lines are emptied before the main pass, so that pass records nothing.
void TSystemState::RecordAllDevices() {
    for (int i = 1; i <= FCPUCount; ++i)
        Record(*FCPUs[i]);
    for (int b = 1; b <= FBusCount; ++b)
        Record(*FBuses[b]);
}

void TSystemState::CalcAverageLoads() {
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
