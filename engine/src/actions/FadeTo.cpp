/*
 * Blends from the opacity read at the start to the target, so each start fades from the current
 * look.
 */
#include "actions/FadeTo.h"

#include "engine/Actions.h"
#include "engine/Node.h"

#include <cmath>

namespace kite {

Action::Ptr FadeTo::clone() const {
    return std::make_shared<FadeTo>(_duration, _to);
}

void FadeTo::onStart() {
    _from = _target ? _target->getOpacity() : 0;
}

void FadeTo::update(double t) {
    if (_target) {
        // The difference is taken as int, so fading down goes negative without wrapping; 255 to 0
        // at half time rounds to 128.
        _target->setOpacity(static_cast<uint8_t>(std::lround(_from + (_to - _from) * t)));
    }
}

Action::Ptr act::fadeIn(float seconds) {
    return std::make_shared<FadeTo>(seconds, 255);
}

Action::Ptr act::fadeOut(float seconds) {
    return std::make_shared<FadeTo>(seconds, 0);
}

Action::Ptr act::fadeTo(float seconds, uint8_t opacity) {
    return std::make_shared<FadeTo>(seconds, opacity);
}

} // namespace kite
