#include "engine/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>

using kite::DecimalText;

TEST(DecimalTextTest, ReadsThePlainDecimalFormAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"0.25", true, 0.25}, {"-3", true, -3},    {"1e-3", true, 0.001}, {"2.5E+2", true, 250},
        {".5", true, 0.5},    {"5.", true, 5},     {"", false, 0},        {" 1", false, 0},
        {"1 ", false, 0},     {"+1", false, 0},    {"0x10", false, 0},    {"inf", false, 0},
        {"nan", false, 0},    {"1e999", false, 0}, {"1,5", false, 0},     {"--1", false, 0},
        {"1e", false, 0},     {"-", false, 0},     {"1.2.3", false, 0},   {"1-2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double out = -99;
        EXPECT_EQ(DecimalText::parse(c.text, out), c.ok);
        EXPECT_DOUBLE_EQ(out, c.ok ? c.value : -99) << "a refused text leaves the number alone";
    }
}

TEST(DecimalTextTest, FloatsRoundOnceAndStayInTheirRange) {
    float out = 0;
    ASSERT_TRUE(DecimalText::parse("0.1", out));
    EXPECT_EQ(out, 0.1f);
    // Just below the halfway point between 1 + 2^-23 and 1 + 2^-22: a double would round it to the
    // halfway point itself, which then goes to the even neighbour, the upper one.
    ASSERT_TRUE(DecimalText::parse("1.00000017881393432617187499", out));
    EXPECT_EQ(out, std::nextafter(1.0f, 2.0f));
    EXPECT_FALSE(DecimalText::parse("1e39", out));
}
