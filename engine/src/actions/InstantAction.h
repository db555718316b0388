#pragma once
#include "engine/Action.h"

namespace kite {

/// An action that does its work on its first step and takes no time.
class InstantAction : public Action {
public:
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return _done; }
    double getDuration() const override { return 0; }

protected:
    /// The work of the action.
    virtual void run() = 0;

private:
    bool _done = false;
};

} // namespace kite
