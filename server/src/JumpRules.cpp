/*
 * Checks cumulative scores against jump distances. plausibleSequence() carries the running score
 * from jump to jump and leaves each move to plausibleStep(). scoreBefore() walks the same way up
 * to one jump, so both must treat gaps alike.
 */
#include "JumpRules.h"

#include <cmath>

namespace vorlo::server::JumpRules {

bool plausibleDistance(double distance) {
    return std::isfinite(distance) && distance >= 0 && distance <= kDistanceLimit;
}

bool plausibleStep(double previous, double score, double distance) {
    if (!std::isfinite(score) || !plausibleDistance(distance)) {
        return false;
    }
    // What the distance does not explain must be the judges' share: from 100 to 260 at 200 m
    // leaves 160 - 120 = 40, within 0 to 60.
    double marks = score - previous - (kMeterValue * (distance - kKPoint) + kBasePoints);
    return marks >= -kTolerance && marks <= kMaxKeptMarks + kTolerance;
}

bool plausibleSequence(const std::map<int, JumpRecord>& results) {
    if (results.empty()) {
        return true;
    }
    if (results.begin()->first < 0) {
        return false;
    }
    double before = 0;
    int last = results.rbegin()->first;
    for (int jump = 0; jump <= last; ++jump) {
        auto found = results.find(jump);
        if (found == results.end()) {
            before -= kUnfinishedPenalty;
            continue;
        }
        if (!plausibleStep(before, found->second.score, found->second.distance)) {
            return false;
        }
        before = found->second.score;
    }
    return true;
}

double scoreBefore(const std::map<int, JumpRecord>& results, int jump) {
    double before = 0;
    // With only jump 0 stored, at 150, jump 3 starts from 150 - 60 - 60 = 30.
    for (int n = 0; n < jump; ++n) {
        auto found = results.find(n);
        before = found == results.end() ? before - kUnfinishedPenalty : found->second.score;
    }
    return before;
}

} // namespace vorlo::server::JumpRules
