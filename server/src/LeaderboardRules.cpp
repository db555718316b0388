#include "LeaderboardRules.h"

#include "core/EconomyRules.h"
#include "core/JumpSite.h"

#include <algorithm>
#include <cmath>

namespace vorlo::server::LeaderboardRules {

namespace {

constexpr int kLongestJump = 0;
constexpr int kExperience = 1;
// Boards 2 to 5 hold the best single game, 6 to 9 the best five days, of these lengths.
constexpr int kRounds[] = {1, 2, 5, 10};
constexpr int kDaysSummed = 5;
constexpr double kBasePoints = 120;
constexpr double kMostKeptMarks = 60;

struct Bounds {
    double lowest = 0;
    double highest = 0;
};

// What one jump can score and how far it can go on the game's hills: the points from a jump of no
// distance without marks to one at the hill's limit with every mark, the distance up to the limit.
struct JumpBounds {
    Bounds points{1e300, -1e300};
    double distance = 0;
};

JumpBounds jumpBounds() {
    JumpBounds b;
    for (int type = 0; type < JUMP_SITE_COUNT; ++type) {
        const JumpSite site(static_cast<jumpSiteType_Def>(type));
        b.points.lowest = std::min(b.points.lowest, site.meterValue * (0.0 - site.kPoint) + kBasePoints);
        b.points.highest = std::max(b.points.highest, site.meterValue * (site.distanceLimit - site.kPoint) +
                                                          kBasePoints + kMostKeptMarks);
        b.distance = std::max(b.distance, double{site.distanceLimit});
    }
    return b;
}

// In hundredths, as the game reports them (truncated towards zero), with a hundredth to spare for every
// jump summed in the game's 32-bit floats.
Bounds hundredths(Bounds points, int jumps) {
    return {std::floor(points.lowest * jumps * 100) - jumps, std::ceil(points.highest * jumps * 100) + jumps};
}

Bounds boardBounds(int board) {
    static const JumpBounds jump = jumpBounds();
    if (board == kLongestJump) {
        return {0, std::ceil(jump.distance * 100)};
    }
    if (board == kExperience) {
        return {0, double{EconomyRules::kMaxAmount}};
    }
    const int length = kRounds[(board - 2) % 4];
    const int days = board < 6 ? 1 : kDaysSummed;
    return hundredths(jump.points, length * days);
}

} // namespace

bool validValue(int board, int64_t value) {
    if (board < 0 || board >= kBoards) {
        return false;
    }
    const Bounds b = boardBounds(board);
    const double v = static_cast<double>(value);
    return v >= b.lowest && v <= b.highest;
}

} // namespace vorlo::server::LeaderboardRules
