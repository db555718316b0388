#pragma once

// The few transcendental functions the rules need, computed by this code alone from additions,
// multiplications, divisions and square roots, which IEEE 754 rounds the same on every machine.
// The C library's versions differ in their last bits between libraries and processors, and a jump
// replayed elsewhere must fly the same floats. Accurate to a few units in the last place of a double.
namespace CoreMath {

inline constexpr double kPi = 3.14159265358979323846;

double sin(double x);
double cos(double x);
double tan(double x);
double atan(double x);

/// Single-precision forms: computed in double, rounded once.
float sinf(float x);
float tanf(float x);
float atanf(float x);

} // namespace CoreMath
