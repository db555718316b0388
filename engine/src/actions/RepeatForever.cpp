/*
 * Restarts one inner action whenever it ends and is never done itself, so a sequence never gets
 * past it.
 */
#include "actions/RepeatForever.h"

#include "actions/Delay.h"
#include "engine/Actions.h"

#include <limits>

namespace kite {

void RepeatForever::start(Node* target) {
    Action::start(target);
    _inner->start(target);
}

double RepeatForever::step(double dt) {
    while (true) {
        const double before = dt;
        // With an inner length of 0.3, a dt of 1 completes three runs and leaves about 0.1 for the
        // fourth.
        dt = _inner->step(dt);
        if (_stopped || !_inner->isDone()) {
            return 0;
        }
        // Restarted before the check below, so the next frame finds it ready to run.
        _inner->start(_target);
        // An action that takes no time runs once a frame rather than without end.
        if (dt >= before) {
            return 0;
        }
    }
}

double RepeatForever::getDuration() const {
    return std::numeric_limits<double>::infinity();
}

Action::Ptr RepeatForever::clone() const {
    return std::make_shared<RepeatForever>(_inner->clone());
}

void RepeatForever::markStopped() {
    Action::markStopped();
    _inner->markStopped();
}

Action::Ptr act::repeatForever(Action::Ptr inner) {
    return std::make_shared<RepeatForever>(inner ? std::move(inner) : std::make_shared<Delay>(0));
}

} // namespace kite
