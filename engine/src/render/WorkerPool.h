#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kite {

/// Threads that wait for work, so that a frame's bands start without the cost of new threads.
class WorkerPool {
public:
    /// That many threads besides the caller's.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    /// Runs task(0) to task(count - 1) at once, task(0) on the calling thread, and returns when all
    /// have finished. `count` is at most the number of threads plus one.
    void run(int count, const std::function<void(int)>& task);

private:
    void serve(int index);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    const std::function<void(int)>* _task = nullptr;
    int _count = 0;
    int _pending = 0;
    uint64_t _round = 0;
    bool _stop = false;
    std::vector<std::thread> _threads;
};

} // namespace kite
