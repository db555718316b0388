#include "render/TriangleClipper.h"

#include <algorithm>
#include <cmath>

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

bool TriangleClipper::fitsRasteriser(const SDL_Vertex triangle[3], int textureWidth, int textureHeight) {
    // SDL works in half pixels, so its doubled area is 8 times the area in pixels; it must stay,
    // times the largest texel coordinate, below 2^31. Half of that leaves room for rounding.
    constexpr double kLimit = 1073741824.0;
    const SDL_FPoint& a = triangle[0].position;
    const SDL_FPoint& b = triangle[1].position;
    const SDL_FPoint& c = triangle[2].position;
    double area = std::abs((b.x - a.x) * static_cast<double>(c.y - a.y) -
                           (b.y - a.y) * static_cast<double>(c.x - a.x)) /
                  2;
    double texel = 1;
    for (int i = 0; i < 3; ++i) {
        texel = std::max({texel, std::abs(triangle[i].tex_coord.x * static_cast<double>(textureWidth)),
                          std::abs(triangle[i].tex_coord.y * static_cast<double>(textureHeight))});
    }
    return 8 * area * (texel + 1) < kLimit;
}

void TriangleClipper::splitToFit(const SDL_Vertex triangle[3], int textureWidth, int textureHeight,
                                 std::vector<SDL_Vertex>& out) {
    if (fitsRasteriser(triangle, textureWidth, textureHeight)) {
        out.insert(out.end(), triangle, triangle + 3);
        return;
    }
    SDL_Vertex ab = lerp(triangle[0], triangle[1], 0.5f);
    SDL_Vertex bc = lerp(triangle[1], triangle[2], 0.5f);
    SDL_Vertex ca = lerp(triangle[2], triangle[0], 0.5f);
    const SDL_Vertex pieces[4][3] = {
        {triangle[0], ab, ca}, {ab, triangle[1], bc}, {ca, bc, triangle[2]}, {ab, bc, ca}};
    for (const auto& piece : pieces) {
        splitToFit(piece, textureWidth, textureHeight, out);
    }
}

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
