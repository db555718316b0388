#pragma once

class PageNavigator;

// The change list of the last versions.
class SinglePageWhatsNew {
public:
    static void show(PageNavigator* layer);
};
