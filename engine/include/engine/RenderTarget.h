#pragma once
#include "engine/Node.h"

#include <memory>
#include <string>

namespace kite {

class Texture;

/// An off-screen RGBA picture that nodes can be drawn into and that can be saved as PNG.
class RenderTarget {
public:
    /// A transparent target of that size in points (pixels = points x content scale); null if it
    /// cannot be made.
    static std::shared_ptr<RenderTarget> create(int widthPoints, int heightPoints);
    virtual ~RenderTarget() = default;
    /// Clears to a colour.
    virtual void clear(Color4 color) = 0;
    /// Draws a node tree as if it were a scene the size of the target.
    virtual void draw(Node& node) = 0;
    /// Writes the picture as PNG into the writable folder (or to an absolute path); returns the full
    /// path, or an empty text on failure.
    virtual std::string savePng(const std::string& fileName) = 0;
};

} // namespace kite
