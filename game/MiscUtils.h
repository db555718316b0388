#pragma once

// Small helpers shared by the game's parts.
class MiscUtils {
public:
    /// Seconds since 1970 from the game's wall clock (virtual in headless runs), at most INT_MAX.
    static int getCurrentTime();
    /// The value times 100, truncated towards zero (a leaderboard value); held at the int limits
    /// for a value far out of range, 0 for NaN.
    static int toHundredths(float value);
};
