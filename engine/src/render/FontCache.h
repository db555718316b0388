#pragma once
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace kite {

/// Open TrueType fonts by file and pixel size; a font file that cannot be opened is logged once.
class FontCache {
public:
    static FontCache& instance();
    ~FontCache();
    /// The font at that size in pixels, or null.
    TTF_Font* get(const std::string& path, int pixelSize);
    /// Closes every font.
    void clear();

private:
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::set<std::string> _failed;
};

} // namespace kite
