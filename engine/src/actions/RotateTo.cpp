/*
 * Blends plain degrees between the rotation read at the start and the target.
 */
#include "actions/RotateTo.h"

#include "engine/Actions.h"
#include "engine/Node.h"

namespace kite {

Action::Ptr RotateTo::clone() const {
    return std::make_shared<RotateTo>(_duration, _to);
}

void RotateTo::onStart() {
    _from = _target ? _target->getRotation() : 0;
}

void RotateTo::update(double t) {
    if (_target) {
        // From 350 to 10 this turns back through 340 degrees, with 180 at half time.
        _target->setRotation(_from + (_to - _from) * static_cast<float>(t));
    }
}

Action::Ptr act::rotateTo(float seconds, float degrees) {
    return std::make_shared<RotateTo>(seconds, degrees);
}

} // namespace kite
