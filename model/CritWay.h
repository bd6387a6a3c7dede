// Critical path analysis of a task graph.
#pragma once

#include "Graf.h"

namespace mvs {

constexpr int MaxClock = 65535;

// Marks InCritWay and sets MinTime and MaxTime. Throws RunError when MaxTime would exceed MaxClock.
void CalcCritWay(TGraf& Graf);

} // namespace mvs
