#pragma once

class PageNavigator;

// Where the player stands on the ten leaderboards, as last fetched; each entry opens the
// leaderboard service's own view of it.
class SinglePageStatistics {
public:
    static void show(PageNavigator* layer);
};
