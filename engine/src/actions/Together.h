#pragma once
#include "engine/Action.h"

#include <vector>

namespace kite {

/// Runs actions side by side; done when the longest is, leaving over what the longest left.
class Together : public Action {
public:
    explicit Together(std::vector<Ptr> actions);
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return _done; }
    double getDuration() const override;
    Ptr clone() const override;
    void markStopped() override;

private:
    std::vector<Ptr> _actions;
    bool _done = false;
};

} // namespace kite
