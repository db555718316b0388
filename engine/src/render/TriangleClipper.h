#pragma once
#include <SDL.h>

#include <vector>

namespace kite {

/// Clips triangles in pixels to the output rectangle [0, width] x [0, height].
///
/// SDL's software renderer can crash on triangles that reach far outside its surface, and drawing
/// what no one sees costs time, so every triangle is cut to the output before it is drawn.
/// Positions, colours and texture coordinates are interpolated along the cut edges.
class TriangleClipper {
public:
    enum class Result { Inside, Outside, Clipped };
    TriangleClipper(float width, float height) : _width(width), _height(height) {}
    /// Whether the box of these points lies wholly inside or wholly outside the output.
    Result classify(const SDL_Vertex* vertices, int count) const;
    /// Cuts a triangle to the output: the corners of the convex polygon left (none if it vanished).
    void clip(const SDL_Vertex triangle[3], std::vector<SDL_Vertex>& polygon);

private:
    float _width;
    float _height;
    std::vector<SDL_Vertex> _scratch;
};

} // namespace kite
