#include "engine/ColorLayer.h"

#include "engine/Canvas.h"

namespace kite {

std::shared_ptr<ColorLayer> ColorLayer::create(Color4 color) {
    return std::make_shared<ColorLayer>(color);
}

std::shared_ptr<ColorLayer> ColorLayer::create(Color4 color, Size size) {
    auto layer = std::make_shared<ColorLayer>(color);
    layer->setContentSize(size);
    return layer;
}

// The colour's alpha is the layer's opacity, so fades act on it like on any node.
ColorLayer::ColorLayer(Color4 color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) {
    Size size = getContentSize();
    canvas.addRect(toWorld, {0, 0, size.width, size.height}, Canvas::modulate({}, color, opacity));
}

} // namespace kite
