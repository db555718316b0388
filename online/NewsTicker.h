#pragma once

class PageNavigator;

// The main page's news: one random item at a time scrolls along the bottom; a sponsor item also
// shows its sponsor's picture, which opens the sponsor's web page.
class NewsTicker {
public:
    static constexpr float kScrollSeconds = 15;

    /// The once-a-second step: starts the next item when the main page shows and none scrolls.
    static void update(PageNavigator* layer);
};
