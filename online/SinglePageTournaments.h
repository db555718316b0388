#pragma once

class PageNavigator;

// The tournaments page: the paged list on the left, the selected tournament's panel on the right.
class SinglePageTournaments {
public:
    static void show(PageNavigator* layer);
    /// The title every tournament page shares.
    static void addTitle(PageNavigator* layer);
};
