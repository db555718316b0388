#pragma once
#include "engine/Action.h"

namespace kite {

/// Runs an action again and again until its node stops it.
class RepeatForever : public Action {
public:
    explicit RepeatForever(Ptr inner) : _inner(std::move(inner)) {}
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    double getDuration() const override;
    Ptr clone() const override;
    void markStopped() override;
    IntervalAction* runningInterval() override { return _inner->runningInterval(); }

private:
    Ptr _inner;
};

} // namespace kite
