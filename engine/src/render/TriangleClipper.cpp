#include "render/TriangleClipper.h"

#include <algorithm>

namespace kite {

namespace {
SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(x + (y - x) * t + 0.5f); };
    return {
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
         mix(a.color.a, b.color.a)},
        {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
         a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// One Sutherland-Hodgman pass: keeps the part of the polygon where distance(v) >= 0.
template <typename Distance>
void clipPlane(const std::vector<SDL_Vertex>& in, std::vector<SDL_Vertex>& out, Distance d) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % in.size()];
        float da = d(a);
        float db = d(b);
        if (da >= 0) {
            out.push_back(a);
        }
        if ((da >= 0) != (db >= 0)) {
            SDL_Vertex cut = lerp(a, b, da / (da - db));
            out.push_back(cut);
        }
    }
}
} // namespace

TriangleClipper::Result TriangleClipper::classify(const SDL_Vertex* vertices, int count) const {
    float minX = vertices[0].position.x, maxX = minX;
    float minY = vertices[0].position.y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, vertices[i].position.x);
        maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y);
        maxY = std::max(maxY, vertices[i].position.y);
    }
    if (minX >= 0 && minY >= 0 && maxX <= _width && maxY <= _height) {
        return Result::Inside;
    }
    if (maxX <= 0 || maxY <= 0 || minX >= _width || minY >= _height) {
        return Result::Outside;
    }
    return Result::Clipped;
}

void TriangleClipper::clip(const SDL_Vertex triangle[3], std::vector<SDL_Vertex>& polygon) {
    polygon.assign(triangle, triangle + 3);
    clipPlane(polygon, _scratch, [](const SDL_Vertex& v) { return v.position.x; });
    clipPlane(_scratch, polygon, [this](const SDL_Vertex& v) { return _width - v.position.x; });
    clipPlane(polygon, _scratch, [](const SDL_Vertex& v) { return v.position.y; });
    clipPlane(_scratch, polygon, [this](const SDL_Vertex& v) { return _height - v.position.y; });
    if (polygon.size() < 3) {
        polygon.clear();
    }
}

} // namespace kite
