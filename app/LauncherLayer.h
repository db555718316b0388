#pragma once
#include "engine/Layer.h"

#include <cstdint>
#include <memory>

// The first screen: a white splash saying "PLEASE WAIT ..." while its first frame builds the game.
class LauncherLayer : public kite::Layer {
public:
    /// The same as `create()`.
    static std::shared_ptr<LauncherLayer> createLayer();
    /// A launcher with `_uiScale` 1.0 after its set-up; null if the set-up fails.
    static std::shared_ptr<LauncherLayer> create();
    /// Starts decoding the game's biggest pictures (the sprite sheet and the first page's
    /// background) on threads of their own, for the game's build to wait for.
    static void preloadPictures();

    void set_uiScale(float s) { _uiScale = s; }
    float get_uiScale() const { return _uiScale; }

    /// Builds the game scene and installs it in place of the launcher's, on the first frame after
    /// the splash was shown.
    void ticker(float dt);

private:
    bool setUp();
    void _splashScreen();

    float _uiScale = 1.0f;
    // The frame that shows the splash; the game is built in the frame after it.
    uint64_t _splashFrame = 0;
};
