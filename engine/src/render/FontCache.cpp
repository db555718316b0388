/*
 * Opens fonts on first request and keeps them open for later calls. The cache owns them: a pointer
 * from `get` is good only until `clear`.
 */
#include "render/FontCache.h"

#include "engine/Log.h"

namespace kite {

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    // Fonts have to be closed while the library is still running.
    clear();
    if (TTF_WasInit() != 0) {
        TTF_Quit();
    }
}

TTF_Font* FontCache::get(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) {
        return it->second;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log("Label: cannot start the font library: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        // Keyed by path alone, so failures at sizes 12 and 20 log once, though each call tries
        // again.
        if (_failed.insert(path).second) {
            log("Label: cannot open the font %s: %s", path.c_str(), TTF_GetError());
        }
        return nullptr;
    }
    _fonts[key] = font;
    return font;
}

void FontCache::clear() {
    for (auto& [key, font] : _fonts) {
        TTF_CloseFont(font);
    }
    _fonts.clear();
    _failed.clear();
}

} // namespace kite
