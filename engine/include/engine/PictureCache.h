#pragma once
#include "engine/PictureBackend.h"
#include "engine/SpriteFrame.h"

#include <map>
#include <memory>
#include <string>

namespace kite {

/// Stand-alone pictures (PNG files of the asset folder), loaded once each.
class PictureCache {
public:
    static PictureCache& instance();
    /// Starts decoding a picture in the background, for a later `get` to take without waiting; one
    /// that cannot be opened is logged here, and `get` gives null for it.
    void preload(const std::string& file);
    /// The whole picture as a frame, or null if it cannot be loaded (logged once).
    std::shared_ptr<SpriteFrame> get(const std::string& file);
    /// Once a frame, before it is drawn: pictures preloaded and not asked for in a while let go of
    /// their pixels until they are (see PictureBackend::tidy).
    void tidy();
    /// Forgets every picture, preloaded ones too.
    void clear();

private:
    // Pictures started by `preload`, by path.
    std::map<std::string, PictureBackend::Picture> _started;
    std::map<std::string, std::shared_ptr<SpriteFrame>> _pictures;
};

} // namespace kite
