#pragma once
#include "engine/Action.h"

namespace kite {

/// Runs an action a number of times; each run starts afresh from where the last one left the node.
class Repeat : public Action {
public:
    Repeat(Ptr inner, unsigned times) : _inner(std::move(inner)), _times(times) {}
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return _count >= _times; }
    double getDuration() const override { return _inner->getDuration() * _times; }
    Ptr clone() const override;
    void markStopped() override;
    IntervalAction* runningInterval() override { return isDone() ? nullptr : _inner->runningInterval(); }

private:
    Ptr _inner;
    unsigned _times;
    unsigned _count = 0;
};

} // namespace kite
