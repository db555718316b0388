#pragma once
#include "engine/Canvas.h"
#include "engine/Types.h"
#include "render/DrawList.h"
#include "render/SteadyImages.h"
#include "render/SurfaceBands.h"
#include "render/TriangleClipper.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kite {

/// What nodes draw into: collects triangles in world points and hands them to the SDL renderer.
///
/// Points become pixels with the point scale, y flipped (world origin bottom left, pixel origin top
/// left). Consecutive triangles with the same texture (or none) go out as one SDL_RenderGeometry
/// call. The window, the headless surface and render targets all draw through this one class.
/// The frame is kept until `flush`; in software, what can be is then drawn by hand (by all bands at
/// once if there are bands), the rest by the one renderer.
class RenderContext : public Canvas {
public:
    /// Takes ownership of the renderer and of the bands (if any) that draw its output with it. With
    /// `surface`, the software renderer's output, fills, copies and turned sprites are drawn into it
    /// by hand.
    explicit RenderContext(SDL_Renderer* renderer, SDL_Surface* surface = nullptr,
                           std::unique_ptr<SurfaceBands> bands = nullptr);
    ~RenderContext() override;
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;
    SDL_Renderer* getRenderer() const { return _renderer; }
    /// The renderer's id from RendererIds.
    uint64_t getId() const { return _id; }
    /// How many threads draw the output at once (1 without bands).
    int getBandCount() const { return _bands ? _bands->getCount() : 1; }

    /// Starts a frame on an output of that many pixels, `pointScale` pixels per point; world y = 0
    /// is the bottom pixel row.
    void beginFrame(float pointScale, int pixelWidth, int pixelHeight);
    /// Fills the whole output with a colour (pending triangles are drawn first).
    void clear(Color4 color);
    void addTriangles(const std::shared_ptr<Texture>& texture, const RenderVertex* vertices,
                      size_t count) override;
    void addQuad(const std::shared_ptr<Texture>& texture, const RenderVertex corners[4]) override;
    void addImage(const std::shared_ptr<Texture>& texture, const Affine& toWorld, Rect local, Rect source,
                  Color4 color, bool flipX = false, bool flipY = false) override;
    void addRect(const Affine& toWorld, Rect local, Color4 color) override;
    /// Draws what is pending and hands it to SDL (SDL_RenderFlush).
    void flush();
    /// SDL drawing calls (geometry and rectangle fills) since `beginFrame`.
    int getDrawCalls() const { return _drawCalls; }
    /// The upright rectangles among them that were scaled, tinted or mirrored by hand, not by SDL.
    int getScaledByHand() const { return _scaledByHand; }
    /// Pixels covered by what was drawn since `beginFrame` (overlaps counted each time).
    double getCoveredPixels() const { return _coveredPixels; }
    /// The part of them left alone as fully transparent parts of rows of images.
    double getSkippedPixels() const { return _skippedPixels; }
    float getPointScale() const { return _scale; }
    /// The images made of upright sprites drawn alike frame after frame.
    const SteadyImages& getSteadyImages() const { return _steady; }
    /// World point to pixel.
    SDL_FPoint toPixels(Vec2 p) const { return {p.x * _scale, _pixelHeight - p.y * _scale}; }

private:
    void use(const std::shared_ptr<Texture>& texture);
    // Points the shape at a copy of its pixels of a big texture; false if it shows none.
    bool cutOut(TurnedImage::Shape& shape);
    // Points the pending triangles at a copy of the part of a big texture they read, if it is small.
    void drawFromCut();
    // The pixels of a triangle in pixels that lie on the output.
    double visibleArea(const SDL_Vertex triangle[3]);
    // Moves the pending triangles into the frame's list.
    void endBatch();
    SDL_Vertex toSdl(const RenderVertex& v) const;
    // Adds a triangle in pixels, cut to the output.
    void addClipped(const SDL_Vertex triangle[3]);
    // Adds a triangle in pixels that lies inside the output, split where the rasteriser needs it.
    void addInside(const SDL_Vertex triangle[3]);
    // Textures of more pixels than this are read from cuts of them where they can.
    static constexpr double kBigTexturePixels = 1 << 20;
    // Adds a quad to the pending triangles.
    void addQuadToBatch(const RenderVertex corners[4]);
    // Adds a quad in pixels small enough for the rasteriser, cut to the output.
    void addQuadPiece(const SDL_Vertex quad[4]);
    // Adds a quad in pixels as a rectangle cut to the output if it is one (edges along the pixel
    // rows and columns, one colour); false if it is not.
    bool addUpright(const SDL_Vertex quad[4]);
    // Adds the upright image between these corners (pixels, not yet cut to the output) as a plain
    // copy: of the texture's pixels if it shows them unchanged and copies are made by hand, of a
    // steady image if it is scaled, tinted or mirrored and drawn alike before; false if neither.
    bool addCopy(const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight);
    // Adds a textured quad in pixels of one colour, turned or sheared, drawn by hand: a plain copy
    // of a steady image of it if it was drawn alike before; false if it is not a parallelogram.
    bool addTurned(const SDL_Vertex quad[4]);
    // Adds the upright textured quad between these corners (whole pixels inside the output) as a
    // copy scaled and tinted by hand, where SDL would copy it as a rectangle; false if it would not
    // or nothing is drawn by hand.
    bool addScaled(const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight);
    // The part of the big texture around these texture pixels that its cuts copy; empty if the
    // texture is read whole.
    SDL_Rect cutAround(float left, float right, float top, float bottom) const;
    // Adds a plain copy of pixels of a texture with their top left at a pixel of the output; returns
    // the pixels of it on the output that the spans leave out.
    double addCopyOf(const std::shared_ptr<Texture>& texture, SDL_Rect source, SDL_Point at,
                     const std::shared_ptr<const std::vector<SurfaceCopy::Span>>& spans);

    SDL_Renderer* _renderer;
    SDL_Surface* _surface;
    uint64_t _id;
    float _scale = 1;
    float _pixelWidth = 0;
    float _pixelHeight = 0;
    int _drawCalls = 0;
    int _scaledByHand = 0;
    double _coveredPixels = 0;
    double _skippedPixels = 0;
    bool _reportedFailure = false;
    std::unique_ptr<SurfaceBands> _bands;
    // A graphics card's renderer (the window's, mostly).
    bool _accelerated = false;
    DrawList _list;
    SteadyImages _steady;
    std::vector<SDL_Texture*> _textures;
    std::vector<int> _scratch;
    std::shared_ptr<Texture> _texture;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    TriangleClipper _clipper{0, 0};
    std::vector<SDL_Vertex> _polygon;
    std::vector<SDL_Vertex> _pieces;
    std::vector<SDL_Vertex> _grid;
};

} // namespace kite
