#pragma once
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"

#include <functional>
#include <memory>

class PageNavigator;

// The pause over the hill on the desktop: the game stands still under a veil with RESUME, BACK TO
// MENU, every key (and a connected gamepad's buttons) and the volumes. It takes every touch that
// its buttons do not, so nothing reaches the game while it is up.
class PauseOverlay : public kite::Layer {
public:
    /// Draw order in the scene: over the HUD and the navigation layer.
    static constexpr int kOrder = 110;
    /// The volume rows (a VolumeRows).
    static constexpr int kTagVolumes = 5;
    struct Actions {
        std::function<void()> resume;
        std::function<void()> backToMenu;
    };
    static std::shared_ptr<PauseOverlay> create(PageNavigator* navigator, Actions actions);
    ~PauseOverlay() override;
    /// The button Enter presses: RESUME.
    std::shared_ptr<kite::MenuItem> get_resumeButton() const { return _resume; }

private:
    void build(PageNavigator* navigator);
    void addButtons(PageNavigator* navigator, float x, float h);
    void addControls(PageNavigator* navigator, float x, float h);

    Actions _actions;
    std::shared_ptr<kite::MenuItem> _resume;
    kite::ListenerId _touchListener = 0;
};
