#pragma once

class PageNavigator;

// The first page: the logos fade in one after another over a white ground, "TAP TO START" blinks.
class SinglePageSplash {
public:
    static void show(PageNavigator* layer);
};
