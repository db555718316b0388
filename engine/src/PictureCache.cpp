#include "engine/PictureCache.h"

#include "engine/Director.h"
#include "engine/Files.h"
#include "render/Texture.h"

namespace kite {

PictureCache& PictureCache::instance() {
    static PictureCache cache;
    return cache;
}

std::shared_ptr<SpriteFrame> PictureCache::get(const std::string& file) {
    auto it = _pictures.find(file);
    if (it != _pictures.end()) {
        return it->second;
    }
    // A picture that failed stays null in the cache: one log line, no retry every frame.
    std::shared_ptr<SpriteFrame> frame;
    if (std::shared_ptr<Texture> texture = Texture::load(Files::assetPath(file))) {
        frame = std::make_shared<SpriteFrame>();
        frame->texture = texture;
        frame->w = texture->getWidth();
        frame->h = texture->getHeight();
        float scale = Director::instance().getContentScaleFactor();
        frame->size = {frame->w / scale, frame->h / scale};
        frame->name = file;
    }
    _pictures[file] = frame;
    return frame;
}

void PictureCache::clear() {
    _pictures.clear();
}

} // namespace kite
