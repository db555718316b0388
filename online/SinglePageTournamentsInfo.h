#pragma once

class NavigationLayer;

// What a player should know about tournaments: registration, prizes and a disclaimer.
class SinglePageTournamentsInfo {
public:
    static void show(NavigationLayer* layer);
};
