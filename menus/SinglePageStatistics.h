#pragma once

class PageNavigator;

// Where the player stands on the ten leaderboards, as last fetched; each entry opens the
// leaderboard service's own view of it. Without a phone's service the cells show the player's own
// records, or the place on the game server's boards once it tells it, and open the server's board.
class SinglePageStatistics {
public:
    static void show(PageNavigator* layer);
};
