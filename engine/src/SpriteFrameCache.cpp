#include "engine/SpriteFrameCache.h"

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "render/Texture.h"

#include <algorithm>
#include <sstream>

namespace kite {

namespace {
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool isBlankOrComment(const std::string& line) {
    size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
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
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (!isBlankOrComment(line)) {
            break;
        }
    }
    std::istringstream head(line);
    std::string word, pictureFile;
    int version = 0, width = 0, height = 0;
    if (!(head >> word >> version >> pictureFile >> width >> height) || word != "atlas" || version != 1) {
        log("SpriteFrameCache: %s:%d: expected \"atlas 1 <picture> <width> <height>\"", path.c_str(),
            std::max(lineNo, 1));
        return false;
    }
    std::shared_ptr<Texture> texture = Texture::load(folderOf(path) + pictureFile);
    if (texture == nullptr) {
        return false;
    }
    if (texture->getWidth() != width || texture->getHeight() != height) {
        log("SpriteFrameCache: %s: the picture is %dx%d, the description says %dx%d", path.c_str(),
            texture->getWidth(), texture->getHeight(), width, height);
    }
    float scale = Director::instance().getContentScaleFactor();
    while (std::getline(lines, line)) {
        ++lineNo;
        if (isBlankOrComment(line)) {
            continue;
        }
        std::istringstream in(line);
        auto frame = std::make_shared<SpriteFrame>();
        std::string extra;
        if (!(in >> word >> frame->name >> frame->x >> frame->y >> frame->w >> frame->h) || word != "frame" ||
            (in >> extra)) {
            log("SpriteFrameCache: %s:%d: expected \"frame <name> <x> <y> <w> <h>\"", path.c_str(), lineNo);
            continue;
        }
        if (frame->x < 0 || frame->y < 0 || frame->w <= 0 || frame->h <= 0 ||
            frame->x + frame->w > texture->getWidth() || frame->y + frame->h > texture->getHeight()) {
            log("SpriteFrameCache: %s:%d: frame %s lies outside the picture", path.c_str(), lineNo,
                frame->name.c_str());
            continue;
        }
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
