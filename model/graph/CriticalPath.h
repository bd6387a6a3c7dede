// Critical path analysis of a task graph.
#pragma once

#include "TaskGraph.h"

namespace mvs {

constexpr int MaxClock = 65535;

// Marks InCriticalPath and sets MinTime and MaxTime. Throws RunError when MaxTime would exceed MaxClock.
void CalcCriticalPath(TTaskGraph& Graph);

} // namespace mvs
