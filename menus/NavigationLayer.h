#pragma once
#include "engine/Layer.h"

#include <memory>

// The menu pages shown over the game; swallows touches while a page shows.
class NavigationLayer : public kite::Layer {
public:
    /// Builds the layer; null if its set-up fails.
    static std::shared_ptr<NavigationLayer> createLayer();

private:
    bool setUp();
};
