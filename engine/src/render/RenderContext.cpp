#include "render/RenderContext.h"

#include "engine/Log.h"
#include "render/RendererIds.h"
#include "render/Texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace kite {

RenderContext::RenderContext(SDL_Renderer* renderer, SDL_Surface* surface,
                             std::unique_ptr<SurfaceBands> bands)
    : _renderer(renderer), _surface(surface), _id(RendererIds::add()), _bands(std::move(bands)) {
    SDL_RendererInfo info{};
    _accelerated = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

RenderContext::~RenderContext() {
    _list.reset();
    _texture.reset();
    // Its images and cuts go with it rather than take copies of their pixels back from the renderer.
    _steady = SteadyImages();
    _bands.reset();
    RendererIds::remove(_id);
    SDL_DestroyRenderer(_renderer);
}

void RenderContext::beginFrame(float pointScale, int pixelWidth, int pixelHeight) {
    Texture::frameDrawn();
    _scale = pointScale;
    _pixelWidth = static_cast<float>(pixelWidth);
    _pixelHeight = static_cast<float>(pixelHeight);
    _steady.nextFrame();
    _clipper = TriangleClipper(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    _drawCalls = 0;
    _scaledByHand = 0;
    _coveredPixels = 0;
    _skippedPixels = 0;
    _list.reset();
    _vertices.clear();
    _indices.clear();
    _texture.reset();
}

void RenderContext::clear(Color4 color) {
    endBatch();
    _list.addClear(color);
}

void RenderContext::use(const std::shared_ptr<Texture>& texture) {
    if (texture != _texture) {
        endBatch();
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
        // Blended at opacity 0 it would change no pixel.
        if (vertices[i].color.a == 0 && vertices[i + 1].color.a == 0 && vertices[i + 2].color.a == 0) {
            continue;
        }
        const SDL_Vertex triangle[3] = {toSdl(vertices[i]), toSdl(vertices[i + 1]), toSdl(vertices[i + 2])};
        addClipped(triangle);
    }
}

void RenderContext::addQuad(const std::shared_ptr<Texture>& texture, const RenderVertex corners[4]) {
    // Blended at opacity 0 (a sprite before it fades in) it would change no pixel.
    if (corners[0].color.a == 0 && corners[1].color.a == 0 && corners[2].color.a == 0 &&
        corners[3].color.a == 0) {
        return;
    }
    use(texture);
    addQuadToBatch(corners);
    // Drawn by SDL in software, a quad of a big texture goes out on its own, from a copy of its
    // part of the texture: no renderer then needs a copy of the whole (SDL draws each quad on its
    // own there anyway).
    if (_surface != nullptr && _texture != nullptr &&
        static_cast<double>(_texture->getWidth()) * _texture->getHeight() > kBigTexturePixels) {
        endBatch();
    }
}

void RenderContext::addQuadToBatch(const RenderVertex corners[4]) {
    const SDL_Vertex quad[4] = {toSdl(corners[0]), toSdl(corners[1]), toSdl(corners[2]), toSdl(corners[3])};
    if (_clipper.classify(quad, 4) == TriangleClipper::Result::Outside) {
        return;
    }
    if (addUpright(quad) || (_surface != nullptr && _texture != nullptr && addTurned(quad))) {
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
    if (_texture != nullptr && addCopy(tl, br)) {
        return true;
    }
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
    if (_texture == nullptr) {
        // SDL would take the two triangles for this rectangle and blend it; filled directly, an
        // opaque one is written without blending, many times faster and the same pixels.
        endBatch();
        const SDL_FRect rect{tl.position.x, tl.position.y, br.position.x - tl.position.x,
                             br.position.y - tl.position.y};
        // An opaque fill of the whole output (a page over the game) hides all that came before.
        if (c.a == 255 && rect.x == 0 && rect.y == 0 && rect.w == _pixelWidth && rect.h == _pixelHeight) {
            _list.reset();
        }
        _list.addFill(rect, {c.r, c.g, c.b, c.a}, c.a != 255);
        ++_drawCalls;
        _coveredPixels += static_cast<double>(rect.w) * rect.h;
        return true;
    }
    if (addScaled(tl, br)) {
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

bool RenderContext::addCopy(const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight) {
    // A graphics card scales and tints for nothing: images made on the processor would only take
    // memory, and need the pictures' own pixels, which are let go of once on the card.
    if (_accelerated) {
        return false;
    }
    // The same edges as a rectangle cut to the output gets below.
    const float x0 = std::floor(topLeft.position.x + 0.5f);
    const float y0 = std::floor(topLeft.position.y + 0.5f);
    const float x1 = std::floor(bottomRight.position.x + 0.5f);
    const float y1 = std::floor(bottomRight.position.y + 0.5f);
    const float width = static_cast<float>(_texture->getWidth());
    const float height = static_cast<float>(_texture->getHeight());
    const float u0 = topLeft.tex_coord.x * width;
    const float u1 = bottomRight.tex_coord.x * width;
    const float v0 = topLeft.tex_coord.y * height;
    const float v1 = bottomRight.tex_coord.y * height;
    // Only whole texture pixels: a part of one (a cut nine-slice piece, a bar partly full) is left to
    // SDL's own rounding.
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
    if (!whole(u0) || !whole(u1) || !whole(v0) || !whole(v1) || x1 <= x0 || y1 <= y0) {
        return false;
    }
    const SDL_Color c = topLeft.color;
    SteadyImages::Request request;
    request.texture = _texture;
    request.source = {
        static_cast<int>(std::lround(std::min(u0, u1))), static_cast<int>(std::lround(std::min(v0, v1))),
        static_cast<int>(std::lround(std::abs(u1 - u0))), static_cast<int>(std::lround(std::abs(v1 - v0)))};
    request.width = static_cast<int>(x1 - x0);
    request.height = static_cast<int>(y1 - y0);
    request.flipX = u0 > u1;
    request.flipY = v0 > v1;
    request.color = {c.r, c.g, c.b, c.a};
    const SDL_Rect& source = request.source;
    if (source.w <= 0 || source.h <= 0 || source.x + source.w > _texture->getWidth() ||
        source.y + source.h > _texture->getHeight()) {
        return false;
    }
    const SDL_Point at{static_cast<int>(x0), static_cast<int>(y0)};
    const bool plain = request.width == source.w && request.height == source.h && !request.flipX &&
                       !request.flipY && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if (plain) {
        if (_surface == nullptr) {
            return false;
        }
        addCopyOf(_texture, source, at, nullptr);
        return true;
    }
    // Images far bigger than the output would cost more memory than they save time. In software
    // a backdrop a few times its size (the mountains) saves a scaled copy of a whole screen every
    // frame; a window's renderer scales at little cost and may not take textures that big.
    const double pixels = static_cast<double>(request.width) * request.height;
    if (pixels > (_surface != nullptr ? 4.0 : 2.0) * _pixelWidth * _pixelHeight) {
        return false;
    }
    request.atOnce = _surface != nullptr && 16 * pixels <= static_cast<double>(_pixelWidth) * _pixelHeight;
    SteadyImages::Image image = _steady.find(request);
    if (image.texture == nullptr) {
        return false;
    }
    addCopyOf(image.texture, {0, 0, request.width, request.height}, at, image.spans);
    return true;
}

bool RenderContext::addScaled(const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight) {
    if (_surface == nullptr) {
        return false;
    }
    float u0 = topLeft.tex_coord.x;
    float v0 = topLeft.tex_coord.y;
    float u1 = bottomRight.tex_coord.x;
    float v1 = bottomRight.tex_coord.y;
    const float w = static_cast<float>(_texture->getWidth());
    const float h = static_cast<float>(_texture->getHeight());
    // The texture SDL would read: a big one through the cut the batch of this quad alone reads.
    float readW = w;
    float readH = h;
    SDL_Rect readable{0, 0, _texture->getWidth(), _texture->getHeight()};
    if (static_cast<double>(w) * h > kBigTexturePixels) {
        if (!_indices.empty()) {
            return false;
        }
        const SDL_Rect cut = cutAround(std::min({w, u0 * w, u1 * w}), std::max({0.0f, u0 * w, u1 * w}),
                                       std::min({h, v0 * h, v1 * h}), std::max({0.0f, v0 * h, v1 * h}));
        if (cut.w > 0) {
            readW = static_cast<float>(std::bit_ceil(static_cast<unsigned>(cut.w)));
            readH = static_cast<float>(std::bit_ceil(static_cast<unsigned>(cut.h)));
            u0 = (u0 * w - static_cast<float>(cut.x)) / readW;
            u1 = (u1 * w - static_cast<float>(cut.x)) / readW;
            v0 = (v0 * h - static_cast<float>(cut.y)) / readH;
            v1 = (v1 * h - static_cast<float>(cut.y)) / readH;
            readable = cut;
        }
    }
    // The source rectangle as SDL takes it from the texture coordinates of a rectangle's corners;
    // mirrored ones and ones reaching past what it reads are left to it.
    SDL_Rect source{static_cast<int>(u0 * readW), static_cast<int>(v0 * readH), 0, 0};
    source.w = static_cast<int>(u1 * readW - static_cast<float>(source.x));
    source.h = static_cast<int>(v1 * readH - static_cast<float>(source.y));
    // Mirrored as SDL mirrors them: the rectangle from its other side. Untinted, SDL blends a
    // mirrored copy with other rounding; those are left to it.
    const bool flipX = source.w < 0;
    const bool flipY = source.h < 0;
    const SDL_Color c = topLeft.color;
    if ((flipX || flipY) && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) {
        return false;
    }
    if (flipX) {
        source.w = -source.w;
        source.x -= source.w;
    }
    if (flipY) {
        source.h = -source.h;
        source.y -= source.h;
    }
    if (source.w == 0 || source.h == 0 || source.x < 0 || source.y < 0 || source.x + source.w > readable.w ||
        source.y + source.h > readable.h) {
        return false;
    }
    source.x += readable.x;
    source.y += readable.y;
    const SDL_Rect area{static_cast<int>(topLeft.position.x), static_cast<int>(topLeft.position.y),
                        static_cast<int>(bottomRight.position.x - topLeft.position.x),
                        static_cast<int>(bottomRight.position.y - topLeft.position.y)};
    endBatch();
    _list.addScaled(_texture, source, area, {c.r, c.g, c.b, c.a}, flipX, flipY);
    ++_drawCalls;
    ++_scaledByHand;
    _coveredPixels += static_cast<double>(area.w) * area.h;
    return true;
}

double RenderContext::addCopyOf(const std::shared_ptr<Texture>& texture, SDL_Rect source, SDL_Point at,
                                const std::shared_ptr<const std::vector<SurfaceCopy::Span>>& spans) {
    // Only its part on the output is covered.
    const int top = std::max(at.y, 0);
    const int bottom = std::min(at.y + source.h, static_cast<int>(_pixelHeight));
    const int left = std::max(at.x, 0);
    const int right = std::min(at.x + source.w, static_cast<int>(_pixelWidth));
    if (left >= right || top >= bottom) {
        return 0;
    }
    if (_surface != nullptr) {
        endBatch();
        _list.addCopy(texture, source, at, spans);
        ++_drawCalls;
    } else {
        // Uncut: SDL cuts a plain copy to the output pixel for pixel.
        use(texture);
        const SDL_Color white{255, 255, 255, 255};
        const float w = static_cast<float>(texture->getWidth());
        const float h = static_cast<float>(texture->getHeight());
        const float x0 = static_cast<float>(at.x);
        const float y0 = static_cast<float>(at.y);
        const float x1 = x0 + static_cast<float>(source.w);
        const float y1 = y0 + static_cast<float>(source.h);
        const float s0 = static_cast<float>(source.x) / w;
        const float t0 = static_cast<float>(source.y) / h;
        const float s1 = static_cast<float>(source.x + source.w) / w;
        const float t1 = static_cast<float>(source.y + source.h) / h;
        const SDL_Vertex tl{{x0, y0}, white, {s0, t0}};
        const SDL_Vertex bl{{x0, y1}, white, {s0, t1}};
        const SDL_Vertex br{{x1, y1}, white, {s1, t1}};
        const SDL_Vertex tr{{x1, y0}, white, {s1, t0}};
        int base = static_cast<int>(_vertices.size());
        _vertices.insert(_vertices.end(), {tl, bl, br, tr});
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // The batch counts the whole rectangle.
        _coveredPixels -= static_cast<double>(source.w) * source.h;
    }
    _coveredPixels += static_cast<double>(right - left) * (bottom - top);
    double skipped = 0;
    if (spans != nullptr) {
        for (int y = top; y < bottom; ++y) {
            const SurfaceCopy::Span& span = (*spans)[source.y + y - at.y];
            const int first = std::max(left, at.x + span.first - source.x);
            const int end = std::min(right, at.x + span.end - source.x);
            skipped += (right - left) - std::max(0, end - first);
        }
    }
    _skippedPixels += skipped;
    return skipped;
}

bool RenderContext::addTurned(const SDL_Vertex quad[4]) {
    const SDL_Color c = quad[0].color;
    for (int k = 1; k < 4; ++k) {
        const SDL_Color o = quad[k].color;
        if (o.r != c.r || o.g != c.g || o.b != c.b || o.a != c.a) {
            return false;
        }
    }
    // Corners on whole pixels, as SDL puts a triangle's corners: the sprite keeps its shape as the
    // view moves it, and its image copied to a whole pixel is the sprite drawn there.
    SDL_FPoint corners[4];
    for (int k = 0; k < 4; ++k) {
        corners[k] = {std::floor(quad[k].position.x), std::floor(quad[k].position.y)};
    }
    auto edge = [&corners](int k) {
        return SDL_FPoint{corners[k].x - corners[0].x, corners[k].y - corners[0].y};
    };
    TurnedImage::Shape shape;
    shape.texture = _texture;
    // Texture coordinates in whole texture pixels, cut as SDL cuts them.
    const float w = static_cast<float>(_texture->getWidth());
    const float h = static_cast<float>(_texture->getHeight());
    auto texel = [w, h](SDL_FPoint uv) {
        return SDL_Point{static_cast<int>(uv.x * w), static_cast<int>(uv.y * h)};
    };
    shape.texel0 = texel(quad[0].tex_coord);
    shape.texelFirst = texel(quad[1].tex_coord);
    shape.texelSecond = texel(quad[3].tex_coord);
    if (!cutOut(shape)) {
        return false;
    }
    shape.first = edge(1);
    shape.second = edge(3);
    shape.color = {c.r, c.g, c.b, c.a};
    // Only parallelograms (what a sprite's rectangle becomes).
    const SDL_FPoint far = edge(2);
    if (std::abs(far.x - shape.first.x - shape.second.x) > 1 ||
        std::abs(far.y - shape.first.y - shape.second.y) > 1) {
        return false;
    }
    // Images not far bigger than the output.
    const double spanX = std::abs(shape.first.x) + std::abs(shape.second.x) + 1;
    const double spanY = std::abs(shape.first.y) + std::abs(shape.second.y) + 1;
    if (spanX * spanY <= 2.0 * _pixelWidth * _pixelHeight) {
        const SDL_Point size = TurnedImage::size(shape);
        SteadyImages::Image image = _steady.findTurned(shape);
        if (image.texture != nullptr) {
            const SDL_Point origin = TurnedImage::origin(shape);
            const SDL_Point at{static_cast<int>(corners[0].x) - origin.x,
                               static_cast<int>(corners[0].y) - origin.y};
            // The corners outside the shape were never part of the picture.
            const double outside = addCopyOf(image.texture, {0, 0, size.x, size.y}, at, image.spans);
            _coveredPixels -= outside;
            _skippedPixels -= outside;
            return true;
        }
    }
    endBatch();
    _list.addTurned(shape, corners[0]);
    ++_drawCalls;
    const SDL_Vertex first[3] = {quad[0], quad[1], quad[2]};
    const SDL_Vertex second[3] = {quad[0], quad[2], quad[3]};
    _coveredPixels += visibleArea(first) + visibleArea(second);
    return true;
}

void RenderContext::addImage(const std::shared_ptr<Texture>& texture, const Affine& toWorld, Rect local,
                             Rect source, Color4 color, bool flipX, bool flipY) {
    if (texture == nullptr) {
        return;
    }
    float w = static_cast<float>(texture->getWidth());
    float h = static_cast<float>(texture->getHeight());
    float left = source.origin.x / w;
    float right = (source.origin.x + source.size.width) / w;
    float top = source.origin.y / h;
    float bottom = (source.origin.y + source.size.height) / h;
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

bool RenderContext::cutOut(TurnedImage::Shape& shape) {
    const SDL_Point& t0 = shape.texel0;
    const SDL_Point& t1 = shape.texelFirst;
    const SDL_Point& t3 = shape.texelSecond;
    const SDL_Point t2{t1.x + t3.x - t0.x, t1.y + t3.y - t0.y};
    const int x0 = std::max(0, std::min({t0.x, t1.x, t2.x, t3.x}));
    const int y0 = std::max(0, std::min({t0.y, t1.y, t2.y, t3.y}));
    const int x1 = std::min(_texture->getWidth(), std::max({t0.x, t1.x, t2.x, t3.x}));
    const int y1 = std::min(_texture->getHeight(), std::max({t0.y, t1.y, t2.y, t3.y}));
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    // A small texture is read whole.
    if (static_cast<double>(_texture->getWidth()) * _texture->getHeight() < 4.0 * (x1 - x0) * (y1 - y0)) {
        return true;
    }
    std::shared_ptr<Texture> cut = _steady.findCut(_texture, {x0, y0, x1 - x0, y1 - y0});
    if (cut == nullptr) {
        return false;
    }
    shape.texture = cut;
    for (SDL_Point* t : {&shape.texel0, &shape.texelFirst, &shape.texelSecond}) {
        t->x -= x0;
        t->y -= y0;
    }
    return true;
}

void RenderContext::drawFromCut() {
    const float w = static_cast<float>(_texture->getWidth());
    const float h = static_cast<float>(_texture->getHeight());
    float left = w;
    float top = h;
    float right = 0;
    float bottom = 0;
    for (const SDL_Vertex& v : _vertices) {
        left = std::min(left, v.tex_coord.x * w);
        right = std::max(right, v.tex_coord.x * w);
        top = std::min(top, v.tex_coord.y * h);
        bottom = std::max(bottom, v.tex_coord.y * h);
    }
    const SDL_Rect around = cutAround(left, right, top, bottom);
    if (around.w <= 0) {
        return;
    }
    const int x0 = around.x;
    const int y0 = around.y;
    std::shared_ptr<Texture> cut = _steady.findCut(_texture, around);
    if (cut == nullptr) {
        return;
    }
    const float cw = static_cast<float>(cut->getWidth());
    const float ch = static_cast<float>(cut->getHeight());
    for (SDL_Vertex& v : _vertices) {
        v.tex_coord = {(v.tex_coord.x * w - static_cast<float>(x0)) / cw,
                       (v.tex_coord.y * h - static_cast<float>(y0)) / ch};
    }
    _texture = cut;
}

SDL_Rect RenderContext::cutAround(float left, float right, float top, float bottom) const {
    // Two pixels more on each side, for what linear sampling reads beside the edges.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 2);
    const int x1 = std::min(_texture->getWidth(), static_cast<int>(std::ceil(right)) + 2);
    const int y1 = std::min(_texture->getHeight(), static_cast<int>(std::ceil(bottom)) + 2);
    const double padded = static_cast<double>(std::bit_ceil(static_cast<unsigned>(std::max(x1 - x0, 1)))) *
                          std::bit_ceil(static_cast<unsigned>(std::max(y1 - y0, 1)));
    if (x1 <= x0 || y1 <= y0 ||
        4.0 * padded > static_cast<double>(_texture->getWidth()) * _texture->getHeight()) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

double RenderContext::visibleArea(const SDL_Vertex triangle[3]) {
    _clipper.clip(triangle, _polygon);
    double area = 0;
    for (size_t k = 1; k + 1 < _polygon.size(); ++k) {
        const SDL_FPoint& a = _polygon[0].position;
        const SDL_FPoint& b = _polygon[k].position;
        const SDL_FPoint& c = _polygon[k + 1].position;
        area += std::abs((b.x - a.x) * static_cast<double>(c.y - a.y) -
                         (b.y - a.y) * static_cast<double>(c.x - a.x)) /
                2;
    }
    return area;
}

void RenderContext::endBatch() {
    if (_indices.empty()) {
        return;
    }
    // Opaque fills (the sky, the snow) are written without blending: the same pixels, less work.
    const bool opaque =
        _texture == nullptr &&
        std::all_of(_vertices.begin(), _vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    if (_surface != nullptr && _texture != nullptr) {
        drawFromCut();
    }
    _list.addGeometry(_texture, _vertices, _indices, !opaque);
    ++_drawCalls;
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

void RenderContext::flush() {
    endBatch();
    const std::vector<DrawList::Command>& commands = _list.getCommands();
    _textures.assign(commands.size(), nullptr);
    for (size_t i = 0; i < commands.size(); ++i) {
        // A texture that cannot be made draws nothing rather than a coloured block.
        if (DrawList::needsTexture(commands[i], _surface != nullptr)) {
            _textures[i] = commands[i].texture->get(_renderer, _id);
        }
    }
    const int failures = _bands ? _bands->play(_list, _renderer, _textures, _scratch)
                                : _list.play(_renderer, _textures, std::numeric_limits<float>::lowest(),
                                             std::numeric_limits<float>::max(), _scratch, {_surface, 0});
    if (failures > 0 && !_reportedFailure) {
        log("RenderContext: drawing failed: %s", SDL_GetError());
        _reportedFailure = true;
    }
    _list.reset();
}

} // namespace kite
