#pragma once

class PageNavigator;

// Who made the game, the version, the way to the service page and to the change list, and a
// hidden button in the middle.
class SinglePageCredits {
public:
    static void show(PageNavigator* layer);
};
