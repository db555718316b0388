#pragma once
#include "engine/Types.h"

#include <SDL.h>

#include <cstdint>

namespace kite {

/// A rectangle of an RGBA32 picture copied to a rectangle of an RGBA32 output, scaled with SDL's
/// linear filter, tinted and blended, pixel for pixel as SDL's software renderer copies a texture
/// rectangle drawn as two triangles: SDL scales the whole rectangle first and tints while it
/// blends, a pixel at a time through its generic blitter; this works out only the rows asked for.
class ScaledCopy {
public:
    /// Draws the `source` pixels of `from` (inside it) scaled to `to`, a rectangle of an output
    /// whose row `firstRow` is row 0 of `rows`; cut to `rows`.
    static void draw(const SDL_Surface& from, SDL_Rect source, SDL_Rect to, Color4 color, bool flipX,
                     bool flipY, SDL_Surface& rows, int firstRow);
    /// A pixel tinted by `color` blended over another with the arithmetic of SDL's generic blitter.
    static uint32_t blendTinted(uint32_t src, uint32_t dst, Color4 color);
};

} // namespace kite
