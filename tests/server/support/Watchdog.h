#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vorlo::test {

// Ends the test program with a message when what it guards has not finished in time: a hang then
// fails at once and says where, instead of running into the suite's time-out.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, std::string what);
    // Dismisses it.
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace vorlo::test
