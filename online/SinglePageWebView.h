#pragma once
#include <string>

class PageNavigator;

// The game's web pages about tournaments: 1 the list, 2 the selected tournament's details.
class SinglePageWebView {
public:
    static void show(PageNavigator* layer, int webPage);
    /// The address the page loads (empty without a configured server).
    static std::string address(PageNavigator* layer, int webPage);
};
