/*
 * Keeps threads asleep on a condition variable and wakes them with a new round number for each
 * task. The caller publishes task, count and round under the mutex, does share 0 itself and then
 * sleeps until the last busy worker has counted _pending down to 0.
 */
#include "render/WorkerPool.h"

#include <SDL.h>

namespace kite {

WorkerPool::WorkerPool(int threads) {
    for (int i = 1; i <= threads; ++i) {
        _threads.emplace_back([this, i] {
            serve(i);
            // SDL keeps an error text per thread and frees it only for threads of its own.
            SDL_TLSCleanup();
        });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads) {
        t.join();
    }
}

void WorkerPool::run(int count, const std::function<void(int)>& task) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Only the address is kept; it stays valid because run() waits for _pending to reach 0.
        _task = &task;
        _count = count;
        _pending = count - 1;
        ++_round;
    }
    _wake.notify_all();
    task(0);
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [this] { return _pending == 0; });
    _task = nullptr;
}

void WorkerPool::serve(int index) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this, seen] { return _stop || _round != seen; });
        if (_stop) {
            return;
        }
        seen = _round;
        // A worker beyond the count sits the round out; _pending does not include it.
        if (index >= _count) {
            continue;
        }
        const std::function<void(int)>* task = _task;
        // Unlocked while working, or the shares would run one after another.
        lock.unlock();
        (*task)(index);
        lock.lock();
        if (--_pending == 0) {
            _done.notify_one();
        }
    }
}

} // namespace kite
