// Independent runs spread over a pool of threads, handed out in their order.
#pragma once

#include "Portability.h"

#include <functional>

namespace mvs {

// How many threads a sweep or a search uses and what stops it.
struct TParallelOptions {
    // 0: the hardware's thread count; 1: the calling thread alone.
    int Jobs = 0;
    // Once stopped, no further run starts; those under way finish.
    std::stop_token Stop;
};

// The thread count Jobs stands for.
int ThreadCount(int Jobs);
// The threads RunInParallel runs Count jobs on: Job's Worker is below it.
int WorkerCount(const TParallelOptions& Options, int Count);

// Calls Job(k, w) for k = 0..Count-1, handed out in increasing order to ThreadCount(Options.Jobs) threads,
// until every job has run or a stop is requested (through Options.Stop or Stop); w (0..threads-1) names the
// thread, so that a job may reuse what an earlier job of that thread left. Job must be safe to call from
// several threads at once and must not throw. Returns once every started job has finished.
void RunInParallel(int Count, const TParallelOptions& Options, std::stop_source& Stop,
                   const std::function<void(int Job, int Worker)>& Job);

} // namespace mvs
