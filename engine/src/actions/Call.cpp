/*
 * Runs the stored function on the action's first step; an empty one is skipped, because calling it
 * would throw.
 */
#include "actions/Call.h"

#include "engine/Actions.h"

namespace kite {

Action::Ptr Call::clone() const {
    return std::make_shared<Call>(_fn);
}

void Call::run() {
    if (_fn) {
        _fn();
    }
}

Action::Ptr act::call(std::function<void()> fn) {
    return std::make_shared<Call>(std::move(fn));
}

} // namespace kite
