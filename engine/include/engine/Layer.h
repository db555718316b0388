#pragma once
#include "engine/Node.h"

namespace kite {

/// A full-screen node: sized to the visible area, positioned by its bottom-left corner, scaled and
/// rotated about its centre.
class Layer : public Node {
public:
    /// A layer sized to the visible area.
    static std::shared_ptr<Layer> create();
    Layer();
};

} // namespace kite
