#include "core/CoreMath.h"

#include <cmath>

namespace CoreMath {

namespace {

// pi/2 in two parts: the first has its low bits zero, so k * kHalfPiHigh is exact for the
// quadrant counts a game meets (well beyond a million).
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kSqrt3 = 1.73205080756887729353;
// tan(pi / 12): below it the arc tangent's series converges in a dozen terms.
constexpr double kTanPi12 = 0.26794919243112270647;

// sin(r) for |r| <= pi/4: the Taylor series to r^19, summed from the smallest term.
double sinKernel(double r) {
    const double z = r * r;
    double p = 1.0 / 121645100408832000.0;
    p = p * z - 1.0 / 355687428096000.0;
    p = p * z + 1.0 / 1307674368000.0;
    p = p * z - 1.0 / 6227020800.0;
    p = p * z + 1.0 / 39916800.0;
    p = p * z - 1.0 / 362880.0;
    p = p * z + 1.0 / 5040.0;
    p = p * z - 1.0 / 120.0;
    p = p * z + 1.0 / 6.0;
    return r - r * z * p;
}

// cos(r) for |r| <= pi/4: the Taylor series to r^20.
double cosKernel(double r) {
    const double z = r * r;
    double p = 1.0 / 2432902008176640000.0;
    p = p * z - 1.0 / 6402373705728000.0;
    p = p * z + 1.0 / 20922789888000.0;
    p = p * z - 1.0 / 87178291200.0;
    p = p * z + 1.0 / 479001600.0;
    p = p * z - 1.0 / 3628800.0;
    p = p * z + 1.0 / 40320.0;
    p = p * z - 1.0 / 720.0;
    p = p * z + 1.0 / 24.0;
    return 1.0 - z * (0.5 - z * p);
}

// x = k pi/2 + r with |r| <= about pi/4; returns k mod 4.
int reduce(double x, double& r) {
    const double k = std::nearbyint(x * kTwoOverPi);
    r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    // The low two bits of the quadrant count, negative counts included (two's complement).
    return static_cast<int>(static_cast<long long>(k) & 3);
}

// atan(x) for |x| <= tan(pi/12), the alternating series to x^29.
double atanKernel(double x) {
    const double z = x * x;
    double p = 1.0 / 29;
    for (int n = 27; n >= 1; n -= 2) {
        p = 1.0 / n - z * p;
    }
    return x * p;
}

} // namespace

double sin(double x) {
    if (!std::isfinite(x)) {
        return x - x;
    }
    double r = 0;
    switch (reduce(x, r)) {
    case 0:
        return sinKernel(r);
    case 1:
        return cosKernel(r);
    case 2:
        return -sinKernel(r);
    default:
        return -cosKernel(r);
    }
}

double cos(double x) {
    if (!std::isfinite(x)) {
        return x - x;
    }
    double r = 0;
    switch (reduce(x, r)) {
    case 0:
        return cosKernel(r);
    case 1:
        return -sinKernel(r);
    case 2:
        return -cosKernel(r);
    default:
        return sinKernel(r);
    }
}

double tan(double x) {
    return sin(x) / cos(x);
}

double atan(double x) {
    if (std::isnan(x)) {
        return x;
    }
    const bool negative = x < 0;
    double a = negative ? -x : x;
    double offset = 0;
    bool inverted = false;
    if (a > 1) {
        // atan(a) = pi/2 - atan(1/a); an infinite a gives 1/a = 0.
        a = 1 / a;
        inverted = true;
    }
    if (a > kTanPi12) {
        // atan(a) = pi/6 + atan((a sqrt3 - 1) / (a + sqrt3)).
        a = (a * kSqrt3 - 1) / (a + kSqrt3);
        offset = kPi / 6;
    }
    double result = offset + atanKernel(a);
    if (inverted) {
        result = kPi / 2 - result;
    }
    return negative ? -result : result;
}

float sinf(float x) {
    return static_cast<float>(sin(x));
}

float tanf(float x) {
    return static_cast<float>(tan(x));
}

float atanf(float x) {
    return static_cast<float>(atan(x));
}

} // namespace CoreMath
