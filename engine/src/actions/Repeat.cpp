/*
 * Restarts one inner action until the count is reached, within a single step if dt is long enough.
 * Zero times is done at once and never starts the inner action.
 */
#include "actions/Repeat.h"

#include "actions/Delay.h"
#include "engine/Actions.h"

namespace kite {

void Repeat::start(Node* target) {
    Action::start(target);
    _count = 0;
    if (_times > 0) {
        _inner->start(target);
    }
}

double Repeat::step(double dt) {
    if (isDone()) {
        return dt;
    }
    while (true) {
        dt = _inner->step(dt);
        // The inner step may have stopped this action; going on would start the inner one again.
        if (_stopped || !_inner->isDone()) {
            return 0;
        }
        if (++_count >= _times) {
            return dt;
        }
        _inner->start(_target);
    }
}

Action::Ptr Repeat::clone() const {
    return std::make_shared<Repeat>(_inner->clone(), _times);
}

void Repeat::markStopped() {
    Action::markStopped();
    _inner->markStopped();
}

Action::Ptr act::repeat(Action::Ptr inner, unsigned times) {
    return std::make_shared<Repeat>(inner ? std::move(inner) : std::make_shared<Delay>(0), times);
}

} // namespace kite
