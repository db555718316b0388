#pragma once
#include "Clock.h"

#include <atomic>

namespace vorlo::test {

// A clock the test sets and moves.
class TestClock : public server::Clock {
public:
    explicit TestClock(int64_t start) : now_(start) {}
    int64_t now() const override { return now_; }
    void advance(int64_t seconds) { now_ += seconds; }

private:
    std::atomic<int64_t> now_;
};

} // namespace vorlo::test
