// Time lines no task set makes, for drawing long or dense runs: random stretches of one to Longest ticks,
// working, waiting (where Waits) or free, of three tasks.
#pragma once

#include "Devices.h"

#include <cstddef>
#include <cstdint>

// Random is any generator of unsigned numbers: the tests' TRandom (Random.h) or a standard engine.
template <class TGenerator>
void FillMadeUpTimeLine(mvs::TDevice& Device, int T, int Longest, bool Waits, TGenerator& Random,
                        mvs::TTimeSlot Ground = {}) {
    using namespace mvs;
    Device.TimeLine.Clear();
    if (Longest <= 0)
        Device.TimeLine.Append(uint16_t(T), Ground);
    for (int k = 1; Longest > 0 && k <= T;) {
        const int length = 1 + int(Random() % unsigned(Longest));
        const int kind = int(Random() % 10);
        TTimeSlot slot{uint8_t(1 + Random() % 3), uint8_t(1 + Random() % 30), DeviceWorking};
        if (kind < 2)
            slot = TTimeSlot{0, 0, DeviceFree};
        else if (kind < 4 && Waits)
            slot.Status = DeviceWaiting;
        for (int i = 0; i < length && k <= T; ++i)
            Device.TimeLine.Append(uint16_t(k++), slot);
    }
}
