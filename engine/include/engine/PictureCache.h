#pragma once
#include "engine/SpriteFrame.h"

#include <map>
#include <memory>
#include <string>

namespace kite {

/// Stand-alone pictures (PNG files of the asset folder), loaded once each.
class PictureCache {
public:
    static PictureCache& instance();
    /// The whole picture as a frame, or null if it cannot be loaded (logged once).
    std::shared_ptr<SpriteFrame> get(const std::string& file);
    /// Forgets every picture.
    void clear();

private:
    std::map<std::string, std::shared_ptr<SpriteFrame>> _pictures;
};

} // namespace kite
