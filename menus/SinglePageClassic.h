#pragma once

class PageNavigator;

// The set-up of a single or hot-seat game: the number of players and of rounds, then "JUMP".
class SinglePageClassic {
public:
    static constexpr int kTagPlayersMenu = 40;
    static constexpr int kTagRoundsMenu = 41;
    static constexpr int kTagPlayersDigits = 42;
    static constexpr int kTagRoundsDigits = 43;

    static void show(PageNavigator* layer);
};
