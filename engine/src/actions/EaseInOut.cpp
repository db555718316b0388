/*
 * Wraps an interval action and bends its progress through a power curve before passing it on. The
 * wrapper takes over the inner duration, starts the inner action on its own target and then drives
 * it through `update` alone, so the inner action never counts time itself.
 */
#include "actions/EaseInOut.h"

#include "engine/Actions.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace kite {

EaseInOut::EaseInOut(std::shared_ptr<IntervalAction> inner, double rate)
    : IntervalAction(inner->getDuration()), _inner(std::move(inner)), _rate(rate) {}

Action::Ptr EaseInOut::clone() const {
    return std::make_shared<EaseInOut>(std::static_pointer_cast<IntervalAction>(_inner->clone()), _rate);
}

void EaseInOut::onStart() {
    _inner->start(_target);
}

void EaseInOut::update(double t) {
    _inner->update(easeInOutValue(t, _rate));
}

double easeInOutValue(double f, double rate) {
    // Both halves meet at 0.5. With rate 2, 0.25 gives 0.5 * 0.5^2 = 0.125 and 0.75 gives 1 -
    // 0.125 = 0.875.
    f = std::clamp(f, 0.0, 1.0);
    if (f < 0.5) {
        return 0.5 * std::pow(2 * f, rate);
    }
    return 1 - 0.5 * std::pow(2 - 2 * f, rate);
}

Action::Ptr act::easeInOut(Action::Ptr inner, float rate) {
    auto interval = std::dynamic_pointer_cast<IntervalAction>(inner);
    if (!interval) {
        // Only actions with a progress can be eased; the action still runs, uneased.
        log("easeInOut: the inner action has no progress to ease; running it uneased");
        return inner;
    }
    return std::make_shared<EaseInOut>(std::move(interval), rate);
}

} // namespace kite
