/*
 * Runs the work once per start and hands back the whole dt.
 */
#include "actions/InstantAction.h"

namespace kite {

void InstantAction::start(Node* target) {
    Action::start(target);
    _done = false;
}

double InstantAction::step(double dt) {
    if (!_done) {
        // Set before run(), so a nested step cannot run the work twice.
        _done = true;
        run();
    }
    return dt;
}

} // namespace kite
