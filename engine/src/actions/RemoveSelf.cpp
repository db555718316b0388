/*
 * Takes the target out of its parent on the action's first step; without a target nothing happens.
 */
#include "actions/RemoveSelf.h"

#include "engine/Actions.h"
#include "engine/Node.h"

namespace kite {

Action::Ptr RemoveSelf::clone() const {
    return std::make_shared<RemoveSelf>();
}

void RemoveSelf::run() {
    if (_target) {
        _target->removeFromParent();
    }
}

Action::Ptr act::removeSelf() {
    return std::make_shared<RemoveSelf>();
}

} // namespace kite
