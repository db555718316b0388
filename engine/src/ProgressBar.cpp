/*
 * Draws the left part of a sprite's picture, as wide as the percentage says. create copies the
 * sprite's size once, while draw reads its frame, colour and opacity anew each time, so a later
 * change of frame shows but does not resize the bar.
 */
#include "engine/ProgressBar.h"

#include "engine/Canvas.h"

#include <algorithm>

namespace kite {

std::shared_ptr<ProgressBar> ProgressBar::create(std::shared_ptr<Sprite> sprite) {
    auto bar = std::make_shared<ProgressBar>();
    bar->setAnchorPoint({0.5f, 0.5f});
    if (sprite) {
        bar->setContentSize(sprite->getContentSize());
    }
    bar->_sprite = std::move(sprite);
    return bar;
}

void ProgressBar::setPercentage(float p) {
    _percent = std::clamp(p, 0.0f, 100.0f);
}

void ProgressBar::draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) {
    std::shared_ptr<SpriteFrame> frame = _sprite ? _sprite->getFrame() : nullptr;
    if (!frame || !frame->texture || _percent <= 0) {
        return;
    }
    // The bar's tint and opacity and those of its sprite both apply.
    Color3 spriteColor = _sprite->getColor();
    // A rounded product in which 255 counts as one: 255 and 128 give 128, 128 and 128 give 64.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    Color3 tint{mul(color.r, spriteColor.r), mul(color.g, spriteColor.g), mul(color.b, spriteColor.b)};
    float alpha = opacity * _sprite->getOpacity() / 255.0f;
    float part = _percent / 100;
    // Source and destination shrink by the same factor, so the picture is cut off, not squeezed:
    // at 25 percent a frame 200 pixels wide gives its first 50.
    const Rect source{static_cast<float>(frame->x), static_cast<float>(frame->y), frame->w * part,
                      static_cast<float>(frame->h)};
    canvas.addImage(frame->texture, toWorld, {0, 0, frame->size.width * part, frame->size.height}, source,
                    Canvas::modulate({}, tint, alpha), false, false);
}

} // namespace kite
