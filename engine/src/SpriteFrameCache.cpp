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
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::loadAtlas(const std::string& descriptionFile) {
    std::string path = Files::assetPath(descriptionFile);
    std::string text;
    if (!Files::readFile(path, text)) {
        log("SpriteFrameCache: cannot read %s", path.c_str());
        return false;
    }
    AtlasDescription atlas;
    std::string error;
    if (!atlas.parse(text, error)) {
        log("SpriteFrameCache: %s:%s", path.c_str(), error.c_str());
        return false;
    }
    if (backends().pictures == nullptr) {
        log("SpriteFrameCache: %s: no picture decoder here", path.c_str());
        return false;
    }
    const PictureBackend::Picture picture = backends().pictures->load(folderOf(path) + atlas.picture);
    const std::shared_ptr<Texture>& texture = picture.texture;
    if (texture == nullptr) {
        return false;
    }
    if (picture.width != atlas.width || picture.height != atlas.height) {
        log("SpriteFrameCache: %s: the picture is %dx%d, the description says %dx%d", path.c_str(),
            picture.width, picture.height, atlas.width, atlas.height);
    }
    for (const auto& [line, ignored] : atlas.badLines) {
        log("SpriteFrameCache: %s:%d: expected \"frame <name> <x> <y> <w> <h>\"", path.c_str(), line);
    }
    float scale = Director::instance().getContentScaleFactor();
    for (const AtlasDescription::Frame& f : atlas.frames) {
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
    if (_reportedMissing.insert(name).second) {
        log("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
    }
    return nullptr;
}

bool SpriteFrameCache::has(const std::string& name) const {
    return _frames.count(name) != 0;
}

void SpriteFrameCache::add(const std::string& name, std::shared_ptr<SpriteFrame> frame) {
    _frames[name] = std::move(frame);
    _reportedMissing.erase(name);
}

void SpriteFrameCache::clear() {
    _frames.clear();
    _reportedMissing.clear();
}

} // namespace kite
