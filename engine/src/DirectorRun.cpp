/*
 * Resets the director but keeps its frame-end hooks, which are moved out first because reset
 * clears them.
 */
#include "engine/Director.h"

namespace kite {

void Director::endRun() {
    std::vector<std::function<void()>> hooks = std::move(_frameEnd);
    reset();
    _frameEnd = std::move(hooks);
}

} // namespace kite
