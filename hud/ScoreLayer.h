#pragma once
#include "engine/Layer.h"

#include <memory>

// What lies over the hill during play: player, round, distance, marks, score, energy.
class ScoreLayer : public kite::Layer {
public:
    /// Builds the layer; null if its set-up fails.
    static std::shared_ptr<ScoreLayer> createLayer();

private:
    bool setUp();
};
