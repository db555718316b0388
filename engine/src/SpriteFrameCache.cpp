/*
 * Cuts atlas pictures into named sprite frames and finds them by name. preload may start decoding
 * a picture early; loadAtlas reads the description again, takes over that picture or loads it now,
 * and stores one frame for each entry that fits. All frames of an atlas share its texture. Names
 * that were not found are remembered so that each is logged once, until a frame of that name
 * arrives or the cache is cleared.
 */
#include "engine/SpriteFrameCache.h"

#include "AtlasDescription.h"
#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PictureBackend.h"

#include <algorithm>

namespace kite {

namespace {
// Keeps the slash, so that a file name can be appended directly: "ui/main.txt" gives "ui/", and a
// path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads and parses the description at `path`; false with the log line's text in `error`.
bool readDescription(const std::string& path, AtlasDescription& atlas, std::string& error) {
    std::string text;
    if (!Files::readFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    if (!atlas.parse(text, error)) {
        error = path + ":" + error;
        return false;
    }
    return true;
}
} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::preload(const std::string& descriptionFile) {
    const std::string path = Files::assetPath(descriptionFile);
    AtlasDescription atlas;
    std::string error;
    // Fails silently, since loadAtlas reads the same description again and logs what is wrong with
    // it.
    if (backends().pictures == nullptr || !readDescription(path, atlas, error)) {
        return;
    }
    const std::string picture = folderOf(path) + atlas.picture;
    if (_started.count(picture) == 0) {
        _started[picture] = backends().pictures->startLoading(picture);
    }
}

bool SpriteFrameCache::loadAtlas(const std::string& descriptionFile) {
    std::string path = Files::assetPath(descriptionFile);
    AtlasDescription atlas;
    std::string error;
    if (!readDescription(path, atlas, error)) {
        log("SpriteFrameCache: %s", error.c_str());
        return false;
    }
    if (backends().pictures == nullptr) {
        log("SpriteFrameCache: %s: no picture decoder here", path.c_str());
        return false;
    }
    // Must be built exactly as in preload, because this path is the key under which a started
    // picture is found.
    const std::string picturePath = folderOf(path) + atlas.picture;
    PictureBackend::Picture picture;
    if (auto started = _started.find(picturePath); started != _started.end()) {
        // A picture that could not be opened was logged when it was started.
        picture = std::move(started->second);
        _started.erase(started);
    } else {
        picture = backends().pictures->load(picturePath);
    }
    const std::shared_ptr<Texture>& texture = picture.texture;
    // Returns before any frame is stored, so a failed load leaves the frames already in the cache
    // as they were.
    if (texture == nullptr) {
        return false;
    }
    // A different size is only logged; the frames below are checked against the real picture, not
    // against the size the description gives.
    if (picture.width != atlas.width || picture.height != atlas.height) {
        log("SpriteFrameCache: %s: the picture is %dx%d, the description says %dx%d", path.c_str(),
            picture.width, picture.height, atlas.width, atlas.height);
    }
    for (const auto& [line, ignored] : atlas.badLines) {
        log("SpriteFrameCache: %s:%d: expected \"frame <name> <x> <y> <w> <h>\"", path.c_str(), line);
    }
    float scale = Director::instance().getContentScaleFactor();
    for (const AtlasDescription::Frame& f : atlas.frames) {
        // One bad frame is skipped and the rest still load, so a true result does not mean that
        // every name in the description exists. With a picture 256 wide, a frame at x 250 that is
        // 10 wide is left out.
        if (!AtlasDescription::fits(f, picture.width, picture.height)) {
            log("SpriteFrameCache: %s:%d: frame %s lies outside the picture", path.c_str(), f.line,
                f.name.c_str());
            continue;
        }
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = f.name;
        frame->x = f.x;
        frame->y = f.y;
        frame->w = f.w;
        frame->h = f.h;
        frame->texture = texture;
        frame->size = {frame->w / scale, frame->h / scale};
        // A name that is already known now leads to the new frame; whoever holds the old one keeps
        // it until the next lookup.
        _frames[frame->name] = frame;
        _reportedMissing.erase(frame->name);
    }
    return true;
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::find(const std::string& name) {
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        return it->second;
    }
    // insert reports true only for a name not yet in the set, so a lookup repeated every frame
    // logs once. Without a picture backend no atlas can load, and a missing name is not worth a
    // line.
    if (backends().pictures != nullptr && _reportedMissing.insert(name).second) {
        log("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
    }
    return nullptr;
}

bool SpriteFrameCache::has(const std::string& name) const {
    return _frames.count(name) != 0;
}

void SpriteFrameCache::add(const std::string& name, std::shared_ptr<SpriteFrame> frame) {
    // A null frame is stored too: has then says true, and find returns null without logging.
    _frames[name] = std::move(frame);
    _reportedMissing.erase(name);
}

void SpriteFrameCache::clear() {
    _started.clear();
    _frames.clear();
    _reportedMissing.clear();
}

} // namespace kite
