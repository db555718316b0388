#include "core/JumpSite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ProfileCase {
    jumpSiteType_Def type;
    float x;
    double ground;
    double derivative;
    double angle;
    double gain;
};

// Reference values of the five hills at their key points, rounded to four places (angles to three).
// They cover all three pieces and both boundaries: x == T is still the in-run, x == L still the
// landing slope.
const ProfileCase kProfile[] = {
    {JUMP_SITE_XL, 0.1f, 43.1945, -12.6150, 51.596, 0.9969}, // start
    {JUMP_SITE_XL, 2.6f, 31.0320, -0.2400, 1.375, 0.2334},   // table edge, in-run cubic
    {JUMP_SITE_XL, 2.601f, 30.4931, -1.6276, 9.244, 0.8520}, // just past the edge: the drop
    {JUMP_SITE_XL, 8.5f, 2.0532, -3.5672, 19.632, 0.9629},   // landing end, still the slope
    {JUMP_SITE_XL, 9.5f, 0.7199, -0.4444, 2.545, 0.4061},    // outrun
    {JUMP_SITE_M, 1.9f, 17.9658, -1.2705, 7.241, 0.7858},
    {JUMP_SITE_S, 1.6f, 11.4325, 0.3304, -1.892, -0.3137}, // rises before the edge
    {JUMP_SITE_XS, 1.2f, 9.9160, 0.1400, -0.802, -0.1386},
    {JUMP_SITE_L, 7.5f, 2.1037, -2.8996, 16.170, 0.9454},
};

TEST(JumpSiteTest, ProfileMatchesReferenceValues) {
    for (const ProfileCase& c : kProfile) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " x " << c.x);
        const JumpSite site(c.type);
        EXPECT_NEAR(site.calculateGroundY(c.x), c.ground, 0.00006);
        EXPECT_NEAR(site.calculateDerivative(c.x), c.derivative, 0.00006);
        EXPECT_NEAR(site.calculateGroundAngle(c.x), c.angle, 0.0006);
        EXPECT_NEAR(site.calculateGainX(c.x), c.gain, 0.00006);
    }
}

TEST(JumpSiteTest, OutrunFlattensAndJoinsTheSlope) {
    const JumpSite site(JUMP_SITE_XL);
    EXPECT_NEAR(site.calculateGroundAngle(30.0f), 0.0118, 0.0001);
    // The outrun starts at the height the landing slope ends with.
    const float L = site.landingEndX;
    EXPECT_NEAR(site.calculateGroundY(std::nextafter(L, 100.0f)), site.calculateGroundY(L), 0.0001);
}

struct ScoringCase {
    jumpSiteType_Def type;
    float kPoint, meterValue, distanceLimit, sinkFactor, sinkBase, viewOffsetX, viewHeightFactor;
};

// The columns the jump and the view use beyond the profile.
const ScoringCase kScoring[] = {
    {JUMP_SITE_XL, 200, 1.2f, 259.5f, 0.025f, 0, 0, 0.75f},
    {JUMP_SITE_M, 90, 2.0f, 259, 0.1f, 0.005f, -200, 0.5f},
    {JUMP_SITE_S, 35, 3.6f, 259, 0.1f, -0.002f, -200, 0.5f},
    {JUMP_SITE_XS, 15, 5.2f, 259, 0.1f, -0.003f, -200, 0.5f},
    {JUMP_SITE_L, 175, 1.2f, 259, 0.025f, 0, 0, 0.75f},
};

TEST(JumpSiteTest, ScoringAndViewNumbersPerHill) {
    for (const ScoringCase& c : kScoring) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        const JumpSite site(c.type);
        EXPECT_EQ(site.type, c.type);
        EXPECT_FLOAT_EQ(site.kPoint, c.kPoint);
        EXPECT_FLOAT_EQ(site.meterValue, c.meterValue);
        EXPECT_FLOAT_EQ(site.distanceLimit, c.distanceLimit);
        EXPECT_FLOAT_EQ(site.takeoffSinkFactor, c.sinkFactor);
        EXPECT_FLOAT_EQ(site.takeoffSinkBase, c.sinkBase);
        EXPECT_FLOAT_EQ(site.viewOffsetX, c.viewOffsetX);
        EXPECT_FLOAT_EQ(site.viewHeightFactor, c.viewHeightFactor);
        EXPECT_FLOAT_EQ(site.metresPerUnit, 9.3f);
        EXPECT_FLOAT_EQ(site.idealTakeoffX, 0.95f * site.takeoffX);
    }
}

TEST(JumpSiteTest, SwitchingHillsInPlace) {
    JumpSite site(JUMP_SITE_XL);
    site.type = JUMP_SITE_XS;
    site.initJumpSite(JUMP_SITE_XS);
    EXPECT_EQ(site.type, JUMP_SITE_XS);
    EXPECT_NEAR(site.calculateGroundY(1.2f), 9.9160, 0.00006);
    EXPECT_FLOAT_EQ(site.kPoint, 15);
}

TEST(JumpSiteTest, TypeOutOfRangeKeepsThePreviousHill) {
    for (int bad : {5, 6, -1, 1000}) {
        SCOPED_TRACE(bad);
        JumpSite site(JUMP_SITE_M);
        site.initJumpSite(static_cast<jumpSiteType_Def>(bad));
        EXPECT_EQ(site.type, JUMP_SITE_M);
        EXPECT_FLOAT_EQ(site.kPoint, 90);
        EXPECT_FLOAT_EQ(site.takeoffX, 1.9f);
        EXPECT_NEAR(site.calculateGroundY(1.9f), 17.9658, 0.00006);
    }
}

} // namespace
