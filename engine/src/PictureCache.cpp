/*
 * Loads pictures by file name and hands out one shared frame for each. preload starts a load ahead
 * of time and get takes up its result, or loads on the spot if none was started. Finished pictures
 * are kept under the name asked for, started ones under the asset path.
 */
#include "engine/PictureCache.h"

#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/PictureBackend.h"

namespace kite {

PictureCache& PictureCache::instance() {
    static PictureCache cache;
    return cache;
}

void PictureCache::preload(const std::string& file) {
    const std::string path = Files::assetPath(file);
    if (backends().pictures != nullptr && _pictures.count(file) == 0 && _started.count(path) == 0) {
        _started[path] = backends().pictures->startLoading(path);
    }
}

std::shared_ptr<SpriteFrame> PictureCache::get(const std::string& file) {
    auto it = _pictures.find(file);
    if (it != _pictures.end()) {
        return it->second;
    }
    // A picture that failed stays null in the cache: one log line, no retry every frame.
    std::shared_ptr<SpriteFrame> frame;
    PictureBackend::Picture picture;
    const std::string path = Files::assetPath(file);
    if (auto started = _started.find(path); started != _started.end()) {
        picture = std::move(started->second);
        // The result now belongs to the frame cached below, so the started entry has done its
        // work.
        _started.erase(started);
    } else if (backends().pictures != nullptr) {
        picture = backends().pictures->load(path);
    }
    if (picture.texture != nullptr) {
        frame = std::make_shared<SpriteFrame>();
        frame->texture = picture.texture;
        frame->w = picture.width;
        frame->h = picture.height;
        float scale = Director::instance().getContentScaleFactor();
        // Pixels become layout units: 200 pixels at a scale factor of 2 are 100 wide.
        frame->size = {frame->w / scale, frame->h / scale};
        frame->name = file;
    }
    _pictures[file] = frame;
    return frame;
}

void PictureCache::tidy() {
    if (backends().pictures == nullptr) {
        return;
    }
    for (const auto& [file, frame] : _pictures) {
        if (frame != nullptr) {
            backends().pictures->tidy(*frame->texture);
        }
    }
}

// Forgets failures too, so the next get tries those files again. Frames still held by sprites live
// on.
void PictureCache::clear() {
    _started.clear();
    _pictures.clear();
}

} // namespace kite
