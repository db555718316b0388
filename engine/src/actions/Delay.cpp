/*
 * Creates delays from a length alone, so a clone carries over no progress.
 */
#include "actions/Delay.h"

#include "engine/Actions.h"

namespace kite {

Action::Ptr Delay::clone() const {
    return std::make_shared<Delay>(_duration);
}

Action::Ptr act::delay(float seconds) {
    return std::make_shared<Delay>(seconds);
}

} // namespace kite
