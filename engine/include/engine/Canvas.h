#pragma once
#include "engine/Types.h"

#include <cstddef>
#include <memory>

namespace kite {

/// A picture the renderer draws from. Only the media layer knows what it holds; the core passes it
/// along as an opaque handle.
class Texture;

/// One corner of a triangle: a world point, its colour and its texture coordinates (0 to 1).
struct RenderVertex {
    Vec2 pos;
    Color4 color;
    float u = 0;
    float v = 0;
};

/// What nodes draw into, in world points (origin bottom left, y up). The renderer implements it;
/// the nodes know nothing else of it.
class Canvas {
public:
    virtual ~Canvas() = default;
    /// Adds triangles, three vertices each; a null texture fills with the vertex colours.
    virtual void addTriangles(const std::shared_ptr<Texture>& texture, const RenderVertex* vertices,
                              size_t count) = 0;
    /// Adds a quad of four corners in order around it (two triangles: 0 1 2 and 0 2 3).
    virtual void addQuad(const std::shared_ptr<Texture>& texture, const RenderVertex corners[4]) = 0;
    /// A rectangle of node space showing a pixel rectangle of a texture (`source`: x, y, width and
    /// height in texture pixels, origin top left), mirrored within the rectangle when flipped.
    virtual void addImage(const std::shared_ptr<Texture>& texture, const Affine& toWorld, Rect local,
                          Rect source, Color4 color, bool flipX = false, bool flipY = false) = 0;
    /// A filled rectangle of node space.
    virtual void addRect(const Affine& toWorld, Rect local, Color4 color) = 0;
    /// A colour with a tint (multiplied per channel) and an opacity (0 to 1) applied.
    static Color4 modulate(Color4 base, Color3 tint, float opacity);
};

} // namespace kite
