#pragma once

class PageNavigator;

// What a player should know about tournaments: registration, prizes and a disclaimer.
class SinglePageTournamentsInfo {
public:
    static void show(PageNavigator* layer);
};
