/*
 * Blends the x and y scale separately with the same progress, from the values read at the start,
 * so an uneven scale can end even.
 */
#include "actions/ScaleTo.h"

#include "engine/Actions.h"
#include "engine/Node.h"

namespace kite {

Action::Ptr ScaleTo::clone() const {
    return std::make_shared<ScaleTo>(_duration, _toX, _toY);
}

void ScaleTo::onStart() {
    if (_target) {
        _fromX = _target->getScaleX();
        _fromY = _target->getScaleY();
    }
}

void ScaleTo::update(double t) {
    if (_target) {
        const float f = static_cast<float>(t);
        // From (1, 2) to (3, 3), half time gives (2, 2.5).
        _target->setScale(_fromX + (_toX - _fromX) * f, _fromY + (_toY - _fromY) * f);
    }
}

Action::Ptr act::scaleTo(float seconds, float scale) {
    return std::make_shared<ScaleTo>(seconds, scale, scale);
}

Action::Ptr act::scaleTo(float seconds, float sx, float sy) {
    return std::make_shared<ScaleTo>(seconds, sx, sy);
}

} // namespace kite
