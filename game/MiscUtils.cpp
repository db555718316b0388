#include "game/MiscUtils.h"

#include "engine/Clock.h"

int MiscUtils::getCurrentTime() {
    return static_cast<int>(kite::Clock::now());
}
