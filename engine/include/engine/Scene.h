#pragma once
#include "engine/Node.h"

namespace kite {

/// The root of what the director shows: a node the size of the visible area.
class Scene : public Node {
public:
    /// A scene sized to the visible area.
    static std::shared_ptr<Scene> create();
    Scene();
};

} // namespace kite
