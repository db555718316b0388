/*
 * A thread sleeps on a condition variable and aborts the process unless the destructor sets done_
 * within the limit.
 */
#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace vorlo::test {

Watchdog::Watchdog(std::chrono::seconds limit, std::string what) {
    thread_ = std::thread([this, limit, what = std::move(what)] {
        std::unique_lock lock(mutex_);
        // Checking done_ also catches a dismissal made before this wait began.
        if (!wake_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "%s did not finish within %lld s; stopping the test program\n", what.c_str(),
                         static_cast<long long>(limit.count()));
            std::abort();
        }
    });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

} // namespace vorlo::test
