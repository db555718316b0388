#pragma once
#include "engine/PictureBackend.h"
#include "engine/SpriteFrame.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace kite {

/// Named sprite frames loaded from atlas descriptions.
///
/// Atlas description format (one text file, written by tools/): a first line
/// `atlas 1 <picture file> <width> <height>`, then one line per frame:
/// `frame <name> <x> <y> <w> <h>` in pixels of the picture, origin top left. Lines starting with
/// '#' and empty lines are ignored.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    /// Reads an atlas description and starts decoding its picture in the background, for a later
    /// `loadAtlas` of it to take without waiting. A description that cannot be read is left to
    /// `loadAtlas`, which says why; a picture that cannot be opened is logged here.
    void preload(const std::string& descriptionFile);
    /// Loads every frame of an atlas description (a path relative to the asset folder); false and a
    /// log line if it cannot be read. Frames already known are replaced.
    bool loadAtlas(const std::string& descriptionFile);
    /// The frame of that name, or null (logged once per name; not where no picture decoder is
    /// installed, since there no atlas ever loads and `loadAtlas` has said so).
    std::shared_ptr<SpriteFrame> find(const std::string& name);
    /// Whether a frame of that name exists (never logs).
    bool has(const std::string& name) const;
    /// Adds or replaces a frame.
    void add(const std::string& name, std::shared_ptr<SpriteFrame> frame);
    /// Forgets every frame and every preloaded picture.
    void clear();

private:
    // Pictures started by `preload`, by path.
    std::map<std::string, PictureBackend::Picture> _started;
    std::map<std::string, std::shared_ptr<SpriteFrame>> _frames;
    std::set<std::string> _reportedMissing;
};

} // namespace kite
