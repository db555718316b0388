/*
 * Multiplies a colour by a tint per channel, and its alpha by an opacity clamped to 0 to 1.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

namespace kite {

Color4 Canvas::modulate(Color4 base, Color3 tint, float opacity) {
    // Adding 127 rounds to the nearest value: 200 * 127 / 255 is 99.6 and gives 100, not 99.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    float alpha = std::clamp(opacity, 0.0f, 1.0f) * base.a;
    return {mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b),
            static_cast<uint8_t>(std::lround(alpha))};
}

} // namespace kite
