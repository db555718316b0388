#pragma once
#include <cstdint>

namespace kite {

/// Ids of the live SDL renderers, never reused in the process, so that a texture can tell a new
/// renderer from a dead one at the same address. Used from the main thread only.
class RendererIds {
public:
    /// A new id, alive until `remove`.
    static uint64_t add();
    /// Called before the renderer is destroyed: pictures holding their pixels in its textures take
    /// them back.
    static void remove(uint64_t id);
    /// Whether the renderer of that id still exists.
    static bool isAlive(uint64_t id);
};

} // namespace kite
