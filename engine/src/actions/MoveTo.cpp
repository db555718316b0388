/*
 * Blends between the position read at the start and a fixed point, so a restart from that point
 * stays there.
 */
#include "actions/MoveTo.h"

#include "engine/Actions.h"
#include "engine/Node.h"

namespace kite {

Action::Ptr MoveTo::clone() const {
    return std::make_shared<MoveTo>(_duration, _to);
}

void MoveTo::onStart() {
    _from = _target ? _target->getPosition() : Vec2{};
}

void MoveTo::update(double t) {
    if (_target) {
        const float f = static_cast<float>(t);
        // From x 20 to x 10, half time gives x 15.
        _target->setPosition(_from + (_to - _from) * f);
    }
}

Action::Ptr act::moveTo(float seconds, Vec2 to) {
    return std::make_shared<MoveTo>(seconds, to);
}

} // namespace kite
