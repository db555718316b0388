#pragma once
#include "Records.h"

#include <map>

namespace vorlo::server {

// What a tournament jump can score. Every tournament is jumped on the XL hill: K-point 200 m, 1.2 points
// a metre, at most 259.5 m. A jump scores 1.2 (d - 200) + 120 plus the three kept judges' marks
// (0 to 20 each); a jump that was started and never finished is never uploaded and counts 60 below
// the score before it.
namespace JumpRules {

constexpr double kKPoint = 200.0;
constexpr double kMeterValue = 1.2;
constexpr double kDistanceLimit = 259.5;
constexpr double kBasePoints = 120.0;
constexpr double kMaxKeptMarks = 60.0;
constexpr double kUnfinishedPenalty = 60.0;
// Scores arrive as 32-bit floats summed on the device.
constexpr double kTolerance = 0.01;

bool plausibleDistance(double distance);
// Whether a jump of this distance can move the cumulative score from previous to score.
bool plausibleStep(double previous, double score, double distance);
// Every result of a player's tournament, each against the one before it (gaps are unfinished jumps).
bool plausibleSequence(const std::map<int, JumpRecord>& results);
// The cumulative score before jump `jump`: the result before it, less the penalty of every jump
// between that was never finished.
double scoreBefore(const std::map<int, JumpRecord>& results, int jump);

} // namespace JumpRules

} // namespace vorlo::server
