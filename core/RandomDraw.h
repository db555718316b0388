#pragma once
#include <cstdlib>

// Every random draw of the game: lrand48() / 2^31, uniform in [0, 1). Draws are taken in a fixed
// order, so a seeded run repeats exactly.
inline double randomDraw() {
    return static_cast<double>(lrand48()) / 2147483648.0;
}

// One of n choices for a draw r: r * n truncated; an index that comes out as n takes the first.
inline int randomPick(double r, int n) {
    int i = static_cast<int>(r * n);
    return i >= n ? 0 : i;
}
