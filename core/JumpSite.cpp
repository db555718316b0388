#include "core/JumpSite.h"

#include "core/CoreMath.h"

namespace {

// One column of the hill table, in member order after `type`.
struct HillNumbers {
    float inrunShift, inrunCubic, inrunLinear, inrunScale, inrunBase;
    float startX, takeoffX, drawLength, landingEndX, idealTakeoffX;
    float slopeOffset, slopeRate, slopeDrop, slopeBase, outrunCurve, heightOffset;
    float kPoint, meterValue, distanceLimit, metresPerUnit;
    float takeoffSinkFactor, takeoffSinkBase, viewOffsetX, viewHeightFactor;
};

// Indexed by jumpSiteType_Def. Per row: in-run shift, cubic, linear, scale, base; start x, take-off
// x, draw length, landing end x, ideal take-off x; slope offset, rate, drop, base; outrun curve,
// height offset; K-point, metre value, distance limit, metres per unit; take-off sink factor and
// base; view offset x, view height factor.
// clang-format off
constexpr HillNumbers kHills[JUMP_SITE_COUNT] = {
    /* XL */ {-3.0f, -1.0f, 0.0f, 0.5f, 20.0f,  0.1f,  2.6f, 30.0f, 8.5f, 2.47f,
              -3.2f, 0.5f, 15.0f, 3.2f,  0.5f, 11.0f,  200.0f, 1.2f, 259.5f, 9.3f,
              0.025f, 0.0f,  0.0f, 0.75f},
    /* M  */ {-3.0f, -0.7f, 0.0f, 0.5f, 19.5f,  0.15f, 1.9f, 30.0f, 6.0f, 1.805f,
              -3.2f, 0.8f, 8.0f, 11.2f,  0.8f, -2.0f,  90.0f, 2.0f, 259.0f, 9.3f,
              0.1f, 0.005f,  -200.0f, 0.5f},
    /* S  */ {-3.0f, -0.6f, 4.0f, 0.7f, 13.2f,  0.15f, 1.6f, 30.0f, 4.5f, 1.52f,
              -3.2f, 1.0f, 5.0f, 5.0f,  0.8f, 1.0f,  35.0f, 3.6f, 259.0f, 9.3f,
              0.1f, -0.002f,  -200.0f, 0.5f},
    /* XS */ {-3.0f, -0.5f, 5.0f, 1.0f, 15.0f,  0.15f, 1.2f, 30.0f, 3.5f, 1.14f,
              -3.2f, 1.2f, 4.0f, 4.3f,  0.65f, 1.0f,  15.0f, 5.2f, 259.0f, 9.3f,
              0.1f, -0.003f,  -200.0f, 0.5f},
    /* L  */ {-3.0f, -0.8f, 0.0f, 0.5f, 17.5f,  0.15f, 2.2f, 30.0f, 7.5f, 2.09f,
              -3.2f, 0.6f, 13.0f, 3.0f,  0.6f, 11.0f,  175.0f, 1.2f, 259.0f, 9.3f,
              0.025f, 0.0f,  0.0f, 0.75f},
};
// clang-format on

constexpr double kPi = 3.14159265358979323846;

// The derivative in double precision; the angle and the gain use it before any rounding to float.
double slopeAt(const JumpSite& s, float x) {
    if (x <= s.takeoffX) {
        const double u = static_cast<double>(x) + s.inrunShift;
        return static_cast<double>(s.inrunScale) * (s.inrunLinear + 3.0 * s.inrunCubic * u * u);
    }
    if (x <= s.landingEndX) {
        const double q = s.slopeRate;
        const double e = s.slopeOffset + q * x;
        return -(static_cast<double>(s.slopeDrop) * q) / (e * e + 1.0);
    }
    const double d = static_cast<double>(x) - s.landingEndX + s.outrunCurve;
    return -1.0 / (d * d);
}

} // namespace

JumpSite::JumpSite(jumpSiteType_Def siteType) {
    type = siteType;
    initJumpSite(siteType);
}

void JumpSite::initJumpSite(jumpSiteType_Def siteType) {
    if (siteType < 0 || siteType >= JUMP_SITE_COUNT) {
        return;
    }
    const HillNumbers& h = kHills[siteType];
    inrunShift = h.inrunShift;
    inrunCubic = h.inrunCubic;
    inrunLinear = h.inrunLinear;
    inrunScale = h.inrunScale;
    inrunBase = h.inrunBase;
    startX = h.startX;
    takeoffX = h.takeoffX;
    drawLength = h.drawLength;
    landingEndX = h.landingEndX;
    idealTakeoffX = h.idealTakeoffX;
    slopeOffset = h.slopeOffset;
    slopeRate = h.slopeRate;
    slopeDrop = h.slopeDrop;
    slopeBase = h.slopeBase;
    outrunCurve = h.outrunCurve;
    heightOffset = h.heightOffset;
    kPoint = h.kPoint;
    meterValue = h.meterValue;
    distanceLimit = h.distanceLimit;
    metresPerUnit = h.metresPerUnit;
    takeoffSinkFactor = h.takeoffSinkFactor;
    takeoffSinkBase = h.takeoffSinkBase;
    viewOffsetX = h.viewOffsetX;
    viewHeightFactor = h.viewHeightFactor;
}

float JumpSite::calculateGroundY(float x) const {
    const double h = heightOffset;
    if (x <= takeoffX) {
        const double u = static_cast<double>(x) + inrunShift;
        return static_cast<float>(h + inrunBase + inrunScale * (inrunCubic * u * u * u + inrunLinear * u));
    }
    const double n = slopeBase;
    const double m = slopeDrop;
    const double q = slopeRate;
    const double p = slopeOffset;
    if (x <= landingEndX) {
        return static_cast<float>(n - m * CoreMath::atan(q * x + p) + h);
    }
    const double L = landingEndX;
    const double r = outrunCurve;
    return static_cast<float>(n - m * CoreMath::atan(q * L + p) + h + 1.0 / (x - L + r) - 1.0 / r);
}

float JumpSite::calculateDerivative(float x) const {
    return static_cast<float>(slopeAt(*this, x));
}

float JumpSite::calculateGroundAngle(float x) const {
    const double slope = slopeAt(*this, x);
    return static_cast<float>(-CoreMath::atan(slope / 10.0) * 180.0 / kPi);
}

float JumpSite::calculateGainX(float x) const {
    const double slope = slopeAt(*this, x);
    return static_cast<float>(CoreMath::cos(CoreMath::atan(slope) + kPi / 2.0));
}
