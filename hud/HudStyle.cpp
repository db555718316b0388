/*
 * Builds labels, formats text and reads the visible screen size for the overlay; the functions
 * keep no state between calls.
 */
#include "hud/HudStyle.h"

#include "engine/Director.h"

#include <cstdarg>
#include <cstdio>

namespace HudStyle {

std::shared_ptr<kite::Label> makeLabel(const std::string& text, const char* font, float size,
                                       kite::Color3 color, kite::TextAlign align, kite::Vec2 anchor,
                                       kite::Vec2 position) {
    auto label = kite::Label::create(text, font, size, 0, align);
    label->setColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

std::string format(const char* fmt, ...) {
    char text[1000];
    va_list args;
    va_start(args, fmt);
    // The terminator takes one of the 1000 bytes, so a 1200-byte result comes back as its first
    // 999 bytes.
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    return text;
}

kite::Size screen() {
    return kite::Director::instance().getVisibleSize();
}

} // namespace HudStyle
