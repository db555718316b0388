#include "engine/NineSlice.h"

#include "engine/Canvas.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>

namespace kite {

namespace {
// Cuts [0, total] at `low` from the start and `high` from the end; both shrink in proportion when
// they do not fit.
void cuts(float total, float low, float high, float out[4]) {
    if (low + high > total && low + high > 0) {
        float shrink = total / (low + high);
        low *= shrink;
        high *= shrink;
    }
    out[0] = 0;
    out[1] = low;
    out[2] = total - high;
    out[3] = total;
}
} // namespace

std::shared_ptr<NineSlice> NineSlice::create(const std::string& frameName, Size size) {
    auto slice = std::make_shared<NineSlice>();
    slice->_frame = SpriteFrameCache::instance().find(frameName);
    slice->setAnchorPoint({0.5f, 0.5f});
    slice->setContentSize(size);
    return slice;
}

void NineSlice::setInsets(float left, float right, float top, float bottom) {
    _left = left;
    _right = right;
    _top = top;
    _bottom = bottom;
}

void NineSlice::draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) {
    if (!_frame || !_frame->texture || _frame->size.width <= 0 || _frame->size.height <= 0) {
        return;
    }
    const SpriteFrame& f = *_frame;
    float third = 1.0f / 3;
    float left = _left >= 0 ? _left : f.size.width * third;
    float right = _right >= 0 ? _right : f.size.width * third;
    float top = _top >= 0 ? _top : f.size.height * third;
    float bottom = _bottom >= 0 ? _bottom : f.size.height * third;
    Size size = getContentSize();
    // Destination cuts in points (x left to right, y bottom to top), source cuts in frame pixels
    // (x left to right, y top to bottom).
    float dx[4], dy[4], sx[4], sy[4];
    cuts(size.width, left, right, dx);
    cuts(size.height, bottom, top, dy);
    float px = f.w / f.size.width;
    float py = f.h / f.size.height;
    cuts(static_cast<float>(f.w), std::min(left, f.size.width) * px, std::min(right, f.size.width) * px, sx);
    cuts(static_cast<float>(f.h), std::min(top, f.size.height) * py, std::min(bottom, f.size.height) * py,
         sy);
    Color4 tint = Canvas::modulate({}, color, opacity);
    for (int row = 0; row < 3; ++row) {
        // Row 0 is the bottom of the node and the bottom of the frame picture.
        int srcRow = 2 - row;
        for (int col = 0; col < 3; ++col) {
            Rect dest{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            const Rect source{f.x + sx[col], f.y + sy[srcRow], sx[col + 1] - sx[col],
                              sy[srcRow + 1] - sy[srcRow]};
            if (dest.size.width > 0 && dest.size.height > 0 && source.size.width > 0 &&
                source.size.height > 0) {
                canvas.addImage(f.texture, toWorld, dest, source, tint);
            }
        }
    }
}

} // namespace kite
