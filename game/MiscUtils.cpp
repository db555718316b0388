#include "game/MiscUtils.h"

#include "engine/Clock.h"

#include <algorithm>
#include <climits>
#include <cmath>

int MiscUtils::getCurrentTime() {
    // Held at the int limit rather than wrapped to a date before 1970 (from 2038 on).
    return static_cast<int>(std::clamp<int64_t>(kite::Clock::now(), INT_MIN, INT_MAX));
}

int MiscUtils::toHundredths(float value) {
    // In single precision, as the scores are kept: 123.45 gives 12345.
    const double hundredths = std::trunc(value * 100.0f);
    if (std::isnan(hundredths)) {
        return 0;
    }
    return static_cast<int>(std::clamp<double>(hundredths, INT_MIN, INT_MAX));
}
