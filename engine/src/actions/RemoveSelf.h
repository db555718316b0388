#pragma once
#include "actions/InstantAction.h"

namespace kite {

/// Removes its node from the parent, which stops the node's actions and timers.
class RemoveSelf : public InstantAction {
public:
    Ptr clone() const override;

protected:
    void run() override;
};

} // namespace kite
