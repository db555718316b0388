#pragma once
#include "engine/Layer.h"

#include <memory>

// The hill world: snow, scenery, the jumper, the view that follows him.
class GameLayer : public kite::Layer {
public:
    /// Builds the layer; null if its set-up fails.
    static std::shared_ptr<GameLayer> createLayer();

private:
    bool setUp();
};
