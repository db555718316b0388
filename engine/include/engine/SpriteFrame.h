#pragma once
#include "engine/Types.h"

#include <memory>
#include <string>

namespace kite {

class Texture;

/// A rectangle of a texture, in pixels, and its size in points.
struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    /// Source rectangle in texture pixels, origin top left.
    int x = 0, y = 0, w = 0, h = 0;
    /// Size in points (pixels divided by the content scale factor).
    Size size;
    std::string name;
};

} // namespace kite
