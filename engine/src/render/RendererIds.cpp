#include "render/RendererIds.h"

#include "render/Texture.h"

#include <set>

namespace kite {

namespace {
uint64_t nextId = 1;

std::set<uint64_t>& live() {
    static std::set<uint64_t> ids;
    return ids;
}
} // namespace

uint64_t RendererIds::add() {
    live().insert(nextId);
    return nextId++;
}

void RendererIds::remove(uint64_t id) {
    // Before the renderer goes with its textures.
    Texture::rendererGone(id);
    live().erase(id);
}

bool RendererIds::isAlive(uint64_t id) {
    return live().count(id) != 0;
}

} // namespace kite
