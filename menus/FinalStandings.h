#pragma once

class PageNavigator;

// The rows of the final standings: each player's name, head and total, highest first, then the
// distance (metres, red for a fall) over the points of every round, under a line of round numbers;
// the winners (every player with the best total, in a game of two or more) are marked green.
class FinalStandings {
public:
    /// Adds the rows to the navigator's page layer.
    static void add(PageNavigator* layer);
    /// The standings' head of `player` (-1: a one-player game) centred at (x, y) on its circle:
    /// green when `marked`, grey for the player on turn (`current`), else pale blue. The head is
    /// scaled down to keep clear of the rows above and below.
    static void addHead(PageNavigator* layer, int player, float x, float y, bool marked, bool current);
};
