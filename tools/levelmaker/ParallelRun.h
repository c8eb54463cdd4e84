#pragma once
// Runs work(worker, index) for every index below count on a few threads.
// worker numbers run from 0 to the thread count - 1, so each thread can keep
// its own tools (such as a solver with its own scratch folder).

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace levelmaker {

[[nodiscard]] inline unsigned WorkerCount()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
}

template <typename Work>
void ParallelRun(std::size_t count, unsigned workers, Work work)
{
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (unsigned worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&, worker] {
            for (std::size_t index = next++; index < count; index = next++)
                work(worker, index);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace levelmaker
