/*
 * Drives timed actions: start rewinds the elapsed time, step adds frame time and passes the
 * finished fraction to update, and time left over past the end is returned.
 */
#include "engine/Action.h"

#include <algorithm>

namespace kite {

void Action::start(Node* target) {
    _target = target;
    _stopped = false;
}

IntervalAction::IntervalAction(double duration) : _duration(std::max(0.0, duration)) {}

void IntervalAction::start(Node* target) {
    Action::start(target);
    _elapsed = 0;
    _done = false;
    // This range is empty, as no t is both at least 1 and below 0, so every step updates unless a
    // quiet range is set later.
    setQuiet(1, 0);
    onStart();
}

double IntervalAction::step(double dt) {
    if (_done) {
        return dt;
    }
    _elapsed += dt;
    if (_elapsed + kTimeSlack >= _duration) {
        _done = true;
        update(1);
        return std::max(0.0, _elapsed - _duration);
    }
    const double t = _elapsed / _duration;
    if (!(t >= _quietFrom && t < _quietUntil)) {
        update(t);
    }
    return 0;
}

bool IntervalAction::isDone() const {
    return _done;
}

} // namespace kite
