#include "render/RenderContext.h"

#include "engine/Log.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace kite {

namespace {
uint64_t nextId = 1;

std::set<uint64_t>& liveContexts() {
    static std::set<uint64_t> live;
    return live;
}
} // namespace

RenderContext::RenderContext(SDL_Renderer* renderer) : _renderer(renderer), _id(nextId++) {
    liveContexts().insert(_id);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

RenderContext::~RenderContext() {
    liveContexts().erase(_id);
    _texture.reset();
    SDL_DestroyRenderer(_renderer);
}

bool RenderContext::isAlive(uint64_t id) {
    return liveContexts().count(id) != 0;
}

void RenderContext::beginFrame(float pointScale, int pixelWidth, int pixelHeight) {
    _scale = pointScale;
    _pixelHeight = static_cast<float>(pixelHeight);
    _clipper = TriangleClipper(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    _drawCalls = 0;
    _coveredPixels = 0;
    _vertices.clear();
    _indices.clear();
    _texture.reset();
}

void RenderContext::clear(Color4 color) {
    flush();
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
}

void RenderContext::use(const std::shared_ptr<Texture>& texture) {
    if (texture != _texture) {
        flush();
        _texture = texture;
    }
}

SDL_Vertex RenderContext::toSdl(const RenderVertex& v) const {
    return {toPixels(v.pos), {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}};
}

void RenderContext::addInside(const SDL_Vertex triangle[3]) {
    int base = static_cast<int>(_vertices.size());
    if (_texture == nullptr ||
        TriangleClipper::fitsRasteriser(triangle, _texture->getWidth(), _texture->getHeight())) {
        _vertices.insert(_vertices.end(), triangle, triangle + 3);
        _indices.insert(_indices.end(), {base, base + 1, base + 2});
        return;
    }
    _pieces.clear();
    TriangleClipper::splitToFit(triangle, _texture->getWidth(), _texture->getHeight(), _pieces);
    _vertices.insert(_vertices.end(), _pieces.begin(), _pieces.end());
    for (int k = 0; k < static_cast<int>(_pieces.size()); ++k) {
        _indices.push_back(base + k);
    }
}

void RenderContext::addClipped(const SDL_Vertex triangle[3]) {
    switch (_clipper.classify(triangle, 3)) {
    case TriangleClipper::Result::Outside:
        return;
    case TriangleClipper::Result::Inside:
        addInside(triangle);
        return;
    case TriangleClipper::Result::Clipped:
        break;
    }
    _clipper.clip(triangle, _polygon);
    for (size_t k = 1; k + 1 < _polygon.size(); ++k) {
        const SDL_Vertex piece[3] = {_polygon[0], _polygon[k], _polygon[k + 1]};
        addInside(piece);
    }
}

void RenderContext::addTriangles(const std::shared_ptr<Texture>& texture, const RenderVertex* vertices,
                                 size_t count) {
    use(texture);
    for (size_t i = 0; i + 2 < count; i += 3) {
        const SDL_Vertex triangle[3] = {toSdl(vertices[i]), toSdl(vertices[i + 1]), toSdl(vertices[i + 2])};
        addClipped(triangle);
    }
}

void RenderContext::addQuad(const std::shared_ptr<Texture>& texture, const RenderVertex corners[4]) {
    use(texture);
    const SDL_Vertex quad[4] = {toSdl(corners[0]), toSdl(corners[1]), toSdl(corners[2]), toSdl(corners[3])};
    if (_clipper.classify(quad, 4) == TriangleClipper::Result::Outside) {
        return;
    }
    if (addUpright(quad)) {
        return;
    }
    const int pieces =
        _texture ? TriangleClipper::piecesPerSide(quad, _texture->getWidth(), _texture->getHeight()) : 1;
    if (pieces == 1) {
        addQuadPiece(quad);
        return;
    }
    // A grid of smaller quads whose corners are worked out once each, so that neighbours share
    // their edges exactly.
    _grid.clear();
    for (int j = 0; j <= pieces; ++j) {
        for (int i = 0; i <= pieces; ++i) {
            _grid.push_back(TriangleClipper::bilinear(quad, static_cast<float>(i) / pieces,
                                                      static_cast<float>(j) / pieces));
        }
    }
    const int row = pieces + 1;
    for (int j = 0; j < pieces; ++j) {
        for (int i = 0; i < pieces; ++i) {
            const SDL_Vertex piece[4] = {_grid[j * row + i], _grid[j * row + i + 1],
                                         _grid[(j + 1) * row + i + 1], _grid[(j + 1) * row + i]};
            addQuadPiece(piece);
        }
    }
}

void RenderContext::addQuadPiece(const SDL_Vertex quad[4]) {
    const SDL_Vertex first[3] = {quad[0], quad[1], quad[2]};
    const SDL_Vertex second[3] = {quad[0], quad[2], quad[3]};
    switch (_clipper.classify(quad, 4)) {
    case TriangleClipper::Result::Outside:
        return;
    case TriangleClipper::Result::Inside: {
        // Whole quads keep their four corners and share two of them.
        int base = static_cast<int>(_vertices.size());
        _vertices.insert(_vertices.end(), quad, quad + 4);
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        return;
    }
    case TriangleClipper::Result::Clipped:
        break;
    }
    addClipped(first);
    addClipped(second);
}

bool RenderContext::addUpright(const SDL_Vertex quad[4]) {
    // Corners 0 and 2 are opposite; an upright quad has its edges along the pixel rows and columns.
    const bool aligned =
        (quad[0].position.x == quad[1].position.x && quad[1].position.y == quad[2].position.y &&
         quad[2].position.x == quad[3].position.x && quad[3].position.y == quad[0].position.y) ||
        (quad[0].position.y == quad[1].position.y && quad[1].position.x == quad[2].position.x &&
         quad[2].position.y == quad[3].position.y && quad[3].position.x == quad[0].position.x);
    const SDL_Color c = quad[0].color;
    auto same = [&c](const SDL_Vertex& v) {
        return v.color.r == c.r && v.color.g == c.g && v.color.b == c.b && v.color.a == c.a;
    };
    if (!aligned || !same(quad[1]) || !same(quad[2]) || !same(quad[3])) {
        return false;
    }
    // The top-left and bottom-right corners (pixel y grows downwards) carry the texture corners.
    int topLeft = 0;
    for (int k = 1; k < 4; ++k) {
        if (quad[k].position.x <= quad[topLeft].position.x &&
            quad[k].position.y <= quad[topLeft].position.y) {
            topLeft = k;
        }
    }
    SDL_Vertex tl = quad[topLeft];
    SDL_Vertex br = quad[(topLeft + 2) % 4];
    if (!TriangleClipper::clipRect(tl, br, _clipper.getWidth(), _clipper.getHeight())) {
        return true;
    }
    // SDL truncates the rectangle's corner and size to whole pixels one by one, which moves
    // edges by up to a pixel and opens gaps between neighbours. Edges on the pixels whose centres
    // they pass instead cover what triangles would, and shared edges stay shared.
    for (SDL_Vertex* v : {&tl, &br}) {
        v->position = {std::floor(v->position.x + 0.5f), std::floor(v->position.y + 0.5f)};
    }
    if (tl.position.x >= br.position.x || tl.position.y >= br.position.y) {
        return true;
    }
    const SDL_Vertex bl{{tl.position.x, br.position.y}, c, {tl.tex_coord.x, br.tex_coord.y}};
    const SDL_Vertex tr{{br.position.x, tl.position.y}, c, {br.tex_coord.x, tl.tex_coord.y}};
    // Two triangles sharing the top-left to bottom-right diagonal, one after the other: the form
    // in which SDL's software renderer recognises a rectangle and copies (or fills) it instead of
    // rasterising triangles, several times faster.
    int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), {tl, bl, br, tr});
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return true;
}

void RenderContext::addImage(const std::shared_ptr<Texture>& texture, const Affine& toWorld, Rect local,
                             SDL_FRect source, Color4 color, bool flipX, bool flipY) {
    if (texture == nullptr) {
        return;
    }
    float w = static_cast<float>(texture->getWidth());
    float h = static_cast<float>(texture->getHeight());
    float left = source.x / w;
    float right = (source.x + source.w) / w;
    float top = source.y / h;
    float bottom = (source.y + source.h) / h;
    if (flipX) {
        std::swap(left, right);
    }
    if (flipY) {
        std::swap(top, bottom);
    }
    float x0 = local.origin.x;
    float y0 = local.origin.y;
    float x1 = x0 + local.size.width;
    float y1 = y0 + local.size.height;
    const RenderVertex corners[4] = {
        {toWorld.apply({x0, y0}), color, left, bottom},
        {toWorld.apply({x1, y0}), color, right, bottom},
        {toWorld.apply({x1, y1}), color, right, top},
        {toWorld.apply({x0, y1}), color, left, top},
    };
    addQuad(texture, corners);
}

void RenderContext::addRect(const Affine& toWorld, Rect local, Color4 color) {
    float x0 = local.origin.x;
    float y0 = local.origin.y;
    float x1 = x0 + local.size.width;
    float y1 = y0 + local.size.height;
    const RenderVertex corners[4] = {
        {toWorld.apply({x0, y0}), color},
        {toWorld.apply({x1, y0}), color},
        {toWorld.apply({x1, y1}), color},
        {toWorld.apply({x0, y1}), color},
    };
    addQuad(nullptr, corners);
}

Color4 RenderContext::modulate(Color4 base, Color3 tint, float opacity) {
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    float alpha = std::clamp(opacity, 0.0f, 1.0f) * base.a;
    return {mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b),
            static_cast<uint8_t>(std::lround(alpha))};
}

void RenderContext::flush() {
    if (_indices.empty()) {
        return;
    }
    SDL_Texture* sdlTexture = _texture ? _texture->get(*this) : nullptr;
    // Opaque fills (the sky, the snow) are written without blending: the same pixels, less work.
    const bool opaque =
        _texture == nullptr &&
        std::all_of(_vertices.begin(), _vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    if (opaque) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    }
    // A texture that cannot be made draws nothing rather than a coloured block.
    if (_texture == nullptr || sdlTexture != nullptr) {
        if (SDL_RenderGeometry(_renderer, sdlTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                               _indices.data(), static_cast<int>(_indices.size())) != 0) {
            if (!_reportedFailure) {
                log("RenderContext: drawing failed: %s", SDL_GetError());
                _reportedFailure = true;
            }
        }
        ++_drawCalls;
    }
    if (opaque) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const SDL_FPoint& a = _vertices[_indices[i]].position;
        const SDL_FPoint& b = _vertices[_indices[i + 1]].position;
        const SDL_FPoint& c = _vertices[_indices[i + 2]].position;
        _coveredPixels += std::abs((b.x - a.x) * static_cast<double>(c.y - a.y) -
                                   (b.y - a.y) * static_cast<double>(c.x - a.x)) /
                          2;
    }
    _vertices.clear();
    _indices.clear();
}

} // namespace kite
