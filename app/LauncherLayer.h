#pragma once
#include "engine/Layer.h"

#include <memory>

// The first screen: a white splash saying "PLEASE WAIT ..." while its first frame builds the game.
class LauncherLayer : public kite::Layer {
public:
    /// The same as `create()`.
    static std::shared_ptr<LauncherLayer> createLayer();
    /// A launcher with `_uiScale` 1.0 after its set-up; null if the set-up fails.
    static std::shared_ptr<LauncherLayer> create();

    void set_uiScale(float s) { _uiScale = s; }
    float get_uiScale() const { return _uiScale; }

    /// Builds the game scene and installs it in place of the launcher's, on the first frame after
    /// the splash was shown.
    void ticker(float dt);
    void draw(kite::RenderContext& ctx, const kite::Affine& toWorld, float opacity, kite::Color3 color) override;

private:
    bool setUp();
    void _splashScreen();

    float _uiScale = 1.0f;
    bool _shown = false;
};
