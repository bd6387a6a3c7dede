// Independent runs spread over a pool of threads, handed out in their order.
#include "ParallelRuns.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace mvs {

int ThreadCount(int Jobs) {
    if (Jobs > 0)
        return Jobs;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int WorkerCount(const TParallelOptions& Options, int Count) {
    return std::min(ThreadCount(Options.Jobs), Count);
}

void RunInParallel(int Count, const TParallelOptions& Options, std::stop_source& Stop,
                   const std::function<void(int Job, int Worker)>& Job) {
    std::atomic<int> next{0};
    auto work = [&](int worker) {
        while (!Stop.stop_requested() && !Options.Stop.stop_requested()) {
            const int k = next.fetch_add(1);
            if (k >= Count)
                return;
            Job(k, worker);
        }
    };
    const int threads = WorkerCount(Options, Count);
    if (threads <= 1) {
        work(0);
        return;
    }
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    // Where the system refuses more threads (a process limit), the jobs go to those already made: the
    // calling thread alone can do them all.
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work, t);
    } catch (const std::system_error&) {
    }
    work(0);
}

} // namespace mvs
