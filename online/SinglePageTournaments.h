#pragma once

class NavigationLayer;

// The tournaments page: the paged list on the left, the selected tournament's panel on the right.
class SinglePageTournaments {
public:
    static void show(NavigationLayer* layer);
    /// The title every tournament page shares.
    static void addTitle(NavigationLayer* layer);
};
