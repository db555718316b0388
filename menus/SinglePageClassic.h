#pragma once

class PageNavigator;

// The set-up of a single or hot-seat game: the hill, the number of players and of rounds, then
// "JUMP".
class SinglePageClassic {
public:
    static constexpr int kTagPlayersMenu = 40;
    static constexpr int kTagRoundsMenu = 41;
    static constexpr int kTagPlayersDigits = 42;
    static constexpr int kTagRoundsDigits = 43;
    static constexpr int kTagHillMenu = 48;
    static constexpr int kTagHillNames = 49;
    /// The text of "CONTINUE THE GAME", there while a game is under way.
    static constexpr int kTagContinue = 50;

    static void show(PageNavigator* layer);
    /// The row of the five hills, smallest first, centred at (x, y); a choice takes effect at once.
    static void generateHillMenu(PageNavigator* layer, float x, float y);
};
