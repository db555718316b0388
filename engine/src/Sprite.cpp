/*
 * Draws one frame of a texture as a node. Whichever way the frame is chosen, it goes through
 * setFrame, which keeps the content size in step with it; Node then uses that size for anchor and
 * bounding box.
 */
#include "engine/Sprite.h"

#include "engine/Canvas.h"
#include "engine/PictureCache.h"
#include "engine/SpriteFrameCache.h"

namespace kite {

std::shared_ptr<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setFrameName(frameName);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithPicture(const std::string& file) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setFrame(PictureCache::instance().get(file));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setFrameName(const std::string& frameName) {
    setFrame(SpriteFrameCache::instance().find(frameName));
}

// Without a frame the size falls to the default and draw shows nothing, so null is a valid way to
// blank a sprite.
void Sprite::setFrame(std::shared_ptr<SpriteFrame> frame) {
    _frame = std::move(frame);
    setContentSize(_frame ? _frame->size : Size{});
}

const std::string& Sprite::getFrameName() const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    return _frame ? _frame->name : none;
}

void Sprite::draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) {
    if (!_frame || !_frame->texture) {
        return;
    }
    // The source is in texture pixels, while the target rectangle uses the frame's scaled size.
    const Rect source{static_cast<float>(_frame->x), static_cast<float>(_frame->y),
                      static_cast<float>(_frame->w), static_cast<float>(_frame->h)};
    canvas.addImage(_frame->texture, toWorld, {0, 0, _frame->size.width, _frame->size.height}, source,
                    Canvas::modulate({}, color, opacity), _flipX, _flipY);
}

} // namespace kite
