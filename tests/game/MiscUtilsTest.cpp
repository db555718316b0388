/*
 * Pins down how a float becomes whole hundredths and how the clock's seconds become an int, both
 * of which stop at the int limits.
 */
#include "game/MiscUtils.h"

#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(MiscUtils, HundredthsTruncateAndHoldAtTheIntLimits) {
    const float inf = std::numeric_limits<float>::infinity();
    // The cut goes towards zero: 0.019 is 1.9 hundredths and gives 1, -12.349 is -1234.9 and gives
    // -1234.
    const struct {
        float value;
        int expected;
    } cases[] = {
        {123.45f, 12345},  {0.019f, 1},    {-0.5f, -50},    {-12.349f, -1234},  {3e38f, INT_MAX},
        {-3e38f, INT_MIN}, {inf, INT_MAX}, {-inf, INT_MIN}, {std::nanf(""), 0}, {21474836.0f, 2147483647}};
    for (const auto& c : cases) {
        EXPECT_EQ(MiscUtils::toHundredths(c.value), c.expected) << c.value;
    }
}

TEST(MiscUtils, CurrentTimeHoldsAtTheIntLimitInsteadOfWrapping) {
    kite::Clock::setVirtual(1766448000.5);
    EXPECT_EQ(MiscUtils::getCurrentTime(), 1766448000);
    kite::Clock::setVirtual(2147483648.0 + 86400);
    EXPECT_EQ(MiscUtils::getCurrentTime(), INT_MAX);
    kite::Clock::setReal();
}

} // namespace
