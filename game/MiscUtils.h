#pragma once

// Small helpers shared by the game's parts.
class MiscUtils {
public:
    /// Seconds since 1970 from the game's wall clock (virtual in headless runs).
    static int getCurrentTime();
};
