#include "engine/Action.h"

#include <algorithm>

namespace kite {

namespace {
// Summed frame times, and durations given as float, miss exact values by a little; an action this
// close to its end is done, so a 0.3 s action at 1/60 s ends on frame 18, not 19.
constexpr double kTimeSlack = 1e-6;
} // namespace

void Action::start(Node* target) {
    _target = target;
    _stopped = false;
}

IntervalAction::IntervalAction(double duration) : _duration(std::max(0.0, duration)) {}

void IntervalAction::start(Node* target) {
    Action::start(target);
    _elapsed = 0;
    _done = false;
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

bool IntervalAction::stepQuietly(double dt) {
    // What `step` would do, as far as it goes without calling `update`.
    const double elapsed = _elapsed + dt;
    if (_done || elapsed + kTimeSlack >= _duration) {
        return false;
    }
    const double t = elapsed / _duration;
    if (!(t >= _quietFrom && t < _quietUntil)) {
        return false;
    }
    _elapsed = elapsed;
    return true;
}

bool IntervalAction::isDone() const {
    return _done;
}

} // namespace kite
