/*
 * Adds styled labels to menu pages and shrinks those too wide for their place.
 */
#include "menus/MenuStyle.h"

namespace MenuStyle {

kite::Label* addLabel(kite::Node* parent, const std::string& text, const char* font, float size,
                      kite::Color3 color, int drawOrder, kite::Vec2 position, kite::Vec2 anchor,
                      kite::TextAlign align) {
    auto label = HudStyle::makeLabel(text, font, size, color, align, anchor, position);
    parent->addChild(label, drawOrder);
    return label.get();
}

void fitWidth(kite::Label* label, float width) {
    const float wide = label->getContentSize().width;
    // Only shrinks: 200 wide for a width of 100 gives scale 0.5. A zero-width label is never
    // divided by.
    if (wide > width && wide > 0) {
        label->setScale(width / wide);
    }
}

} // namespace MenuStyle
