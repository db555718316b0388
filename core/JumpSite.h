#pragma once
#include "core/JumpSiteType.h"

// One hill: a ground profile y = g(x) in hill units (x down the hill, y the height; one x unit is
// drawn ten times as wide as one y unit) and the numbers a jump needs on it.
//
// The profile has three pieces: an in-run cubic up to the table edge (x <= takeoffX), an arctangent
// landing slope up to landingEndX, and an outrun hyperbola that flattens out beyond it. It is not
// continuous at the table edge: the landing slope starts below the table, which draws the drop.
class JumpSite {
public:
    explicit JumpSite(jumpSiteType_Def type);
    virtual ~JumpSite() = default;

    /// Fills every member except `type` from the table of that hill type; a type outside 0..4
    /// changes nothing.
    void initJumpSite(jumpSiteType_Def type);

    /// Ground height at x.
    float calculateGroundY(float x) const;
    /// dy/dx of the ground at x, in hill units.
    float calculateDerivative(float x) const;
    /// The slope as drawn on screen, in degrees, positive where the ground falls to the right.
    float calculateGroundAngle(float x) const;
    /// In-run acceleration factor: the negative sine of the slope in hill units.
    float calculateGainX(float x) const;

    int type = 0;
    float inrunShift = 0;
    float inrunCubic = 0;
    float inrunLinear = 0;
    float inrunScale = 0;
    float inrunBase = 0;
    float startX = 0;
    float takeoffX = 0;
    float drawLength = 0;
    float landingEndX = 0;
    float idealTakeoffX = 0;
    float slopeOffset = 0;
    float slopeRate = 0;
    float slopeDrop = 0;
    float slopeBase = 0;
    float outrunCurve = 0;
    float heightOffset = 0;
    float kPoint = 0;
    float meterValue = 0;
    float distanceLimit = 0;
    float metresPerUnit = 0;
    float takeoffSinkFactor = 0;
    float takeoffSinkBase = 0;
    float viewOffsetX = 0;
    float viewHeightFactor = 0;
};
