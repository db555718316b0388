#pragma once
#include "engine/Types.h"

#include <string>

// How a suit is drawn on the figure: a tint and a body-layer name for each of six layers. An empty
// name means the layer is not drawn.
struct Outfit {
    kite::Color3 layerColors[6];
    std::string layerNames[6];
};
