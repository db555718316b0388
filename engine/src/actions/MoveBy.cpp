/*
 * Sets the position from the start point and the progress instead of adding up steps, so rounding
 * errors do not build up.
 */
#include "actions/MoveBy.h"

#include "engine/Actions.h"
#include "engine/Node.h"

namespace kite {

Action::Ptr MoveBy::clone() const {
    return std::make_shared<MoveBy>(_duration, _by);
}

void MoveBy::onStart() {
    _from = _target ? _target->getPosition() : Vec2{};
}

void MoveBy::update(double t) {
    if (_target) {
        // From x 5 by 10, half time gives x 10.
        _target->setPosition(_from + _by * static_cast<float>(t));
    }
}

Action::Ptr act::moveBy(float seconds, Vec2 by) {
    return std::make_shared<MoveBy>(seconds, by);
}

} // namespace kite
