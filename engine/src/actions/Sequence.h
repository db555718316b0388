#pragma once
#include "engine/Action.h"

#include <vector>

namespace kite {

/// Runs actions one after another; the time one leaves over goes to the next in the same step.
class Sequence : public Action {
public:
    explicit Sequence(std::vector<Ptr> actions);
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return _index >= _actions.size(); }
    double getDuration() const override;
    Ptr clone() const override;
    void markStopped() override;
    IntervalAction* runningInterval() override {
        return isDone() ? nullptr : _actions[_index]->runningInterval();
    }

private:
    std::vector<Ptr> _actions;
    size_t _index = 0;
};

} // namespace kite
