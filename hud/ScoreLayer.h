#pragma once
#include "engine/Layer.h"

#include <memory>

// What lies over the hill during play: player, round, distance, marks, score, energy.
class ScoreLayer : public kite::Layer {
public:
    /// Builds the layer; null if its set-up fails.
    static std::shared_ptr<ScoreLayer> createLayer();

    /// A short message at a height given as a fraction of the window height (the HUD fills it).
    void showNotification(const char* text, float heightFactor);

private:
    bool setUp();
};
