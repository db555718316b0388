#include "core/CoreMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Within a few units in the last place of the C library's correctly rounded-or-nearly values, over
// the ranges the rules use and well beyond.
TEST(CoreMath, AgreesWithTheCLibraryToAFewUlps) {
    for (double x = -200; x <= 200; x += 0.0137) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(CoreMath::sin(x), std::sin(x), 4e-15);
        EXPECT_NEAR(CoreMath::cos(x), std::cos(x), 4e-15);
        EXPECT_NEAR(CoreMath::atan(x), std::atan(x), 8e-16 * std::fabs(std::atan(x)) + 1e-300);
    }
    for (double x = -1.5; x <= 1.5; x += 0.001) {
        EXPECT_NEAR(CoreMath::tan(x), std::tan(x), 1e-14 * std::fmax(1.0, std::fabs(std::tan(x))));
    }
    for (float x = -60; x <= 60; x += 0.01f) {
        EXPECT_NEAR(CoreMath::sinf(x), std::sin(x), 1.2e-7f);
    }
}

TEST(CoreMath, EdgeValues) {
    EXPECT_EQ(CoreMath::sin(0.0), 0.0);
    EXPECT_EQ(CoreMath::cos(0.0), 1.0);
    EXPECT_EQ(CoreMath::atan(0.0), 0.0);
    EXPECT_DOUBLE_EQ(CoreMath::atan(INFINITY), CoreMath::kPi / 2);
    EXPECT_DOUBLE_EQ(CoreMath::atan(-INFINITY), -CoreMath::kPi / 2);
    EXPECT_DOUBLE_EQ(CoreMath::atan(1.0), CoreMath::kPi / 4);
    EXPECT_TRUE(std::isnan(CoreMath::sin(INFINITY)));
    EXPECT_TRUE(std::isnan(CoreMath::cos(NAN)));
    EXPECT_TRUE(std::isnan(CoreMath::atan(NAN)));
}

} // namespace
