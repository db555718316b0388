#pragma once

class NavigationLayer;

// The change list of the last versions.
class SinglePageWhatsNew {
public:
    static void show(NavigationLayer* layer);
};
