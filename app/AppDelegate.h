#pragma once
#include "engine/AppDelegate.h"

// The game's answers to the application's lifecycle hooks.
class AppDelegate : public kite::AppDelegate {
public:
    bool onLaunched() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    /// Posts "EVENT_WINDOW_FOCUS_LOST": on the hill the game pauses.
    void onFocusLost() override;
};
