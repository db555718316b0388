#pragma once

class PageNavigator;

// Before every jump of a classic game: "GET READY PLAYER n", the round counter and the standings so
// far; after the last jump the final standings with "NEW GAME".
class SinglePageNewJump {
public:
    static void show(PageNavigator* layer, bool final);

    /// Height of standings row i (from 0) as a fraction of the window height, for 1 to 4 players.
    static float rowY(int row, int players);
};
