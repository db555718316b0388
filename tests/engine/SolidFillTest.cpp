// Opaque triangles and rectangles filled by hand take the pixels SDL's software renderer fills for
// them: for triangles of either turn, thin, flat, sharing edges, at fractional and negative corners
// and reaching past the output, and cut into bands of rows anywhere.
#include "render/SolidFill.h"
#include "SamePixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace kite;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using RendererPtr = std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)>;

constexpr int kWidth = 157;
constexpr int kHeight = 101;

// Both pictures start from the same non-zero bytes, so pixels that neither side draws compare
// equal and a stray write shows.
SurfacePtr makeSurface(int w, int h) {
    SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface};
    std::memset(s->pixels, 0x33, static_cast<size_t>(s->pitch) * h);
    return s;
}

// Rows [top, bottom) of `whole` as a surface of their own.
SurfacePtr rowsOf(SDL_Surface* whole, int top, int bottom) {
    // Shares the pixels of `whole` instead of copying them, so drawing into a band lands in the
    // full picture. SDL does not free pixels it was handed this way; `whole` must outlive the
    // band.
    return {SDL_CreateRGBSurfaceWithFormatFrom(static_cast<uint8_t*>(whole->pixels) + top * whole->pitch,
                                               whole->w, bottom - top, 32, whole->pitch,
                                               SDL_PIXELFORMAT_RGBA32),
            &SDL_FreeSurface};
}

// The same triangles drawn by SDL and by hand, the latter in bands of rows cut at `cuts`.
void expectSameTriangles(const std::vector<SDL_FPoint>& corners, const std::vector<int>& cuts) {
    SurfacePtr bySdl = makeSurface(kWidth, kHeight);
    SurfacePtr byHand = makeSurface(kWidth, kHeight);
    RendererPtr renderer{SDL_CreateSoftwareRenderer(bySdl.get()), &SDL_DestroyRenderer};
    ASSERT_NE(renderer, nullptr);
    // Without blending, SDL stores the colour as it is, which is what the fill by hand is compared
    // with.
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        // The colour changes from triangle to triangle, wrapping round at 256, so where triangles
        // overlap or share an edge a pixel given to the wrong one is noticed.
        const SDL_Color color{static_cast<uint8_t>(40 + i * 7), static_cast<uint8_t>(250 - i), 90, 255};
        SDL_Vertex v[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = {corners[i + k], color, {0, 0}};
        }
        ASSERT_EQ(SDL_RenderGeometry(renderer.get(), nullptr, v, 3, nullptr, 0), 0);
        // Adds the first and last row to the cuts: {1, 37, 38, 64} becomes 0, 1, 37, 38, 64, 101,
        // five bands of which two are a single row high. No cuts means one band. The cuts must
        // rise and stay within the height.
        std::vector<int> edges = cuts;
        edges.insert(edges.begin(), 0);
        edges.push_back(kHeight);
        for (size_t b = 0; b + 1 < edges.size(); ++b) {
            SurfacePtr band = rowsOf(byHand.get(), edges[b], edges[b + 1]);
            // The corners stay in coordinates of the full output; the band's first row is passed
            // along so that the fill can shift them.
            SolidFill::triangle(corners[i], corners[i + 1], corners[i + 2], *band, edges[b],
                                SolidFill::pixelOf(*band, color));
        }
    }
    // SDL queues drawing commands, so its surface is complete only after the flush.
    SDL_RenderFlush(renderer.get());
    EXPECT_TRUE(samePixels(byHand.get(), bySdl.get()));
}

TEST(SolidFill, TrianglesFillThePixelsSdlFills) {
    const struct {
        const char* name;
        std::vector<SDL_FPoint> corners;
    } cases[] = {
        {"clockwise", {{10, 10}, {90, 20}, {40, 80}}},
        {"anticlockwise", {{10, 10}, {40, 80}, {90, 20}}},
        {"flat top and bottom", {{5, 5}, {120, 5}, {60, 90}, {5, 95}, {60, 10}, {120, 95}}},
        {"a square's two halves", {{20, 20}, {80, 20}, {80, 80}, {20, 20}, {80, 80}, {20, 80}}},
        {"diagonals through pixel centres", {{0, 0}, {100, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}}},
        {"fractional corners", {{10.7f, 3.2f}, {99.9f, 40.5f}, {33.3f, 97.8f}}},
        {"past the output", {{-40.5f, -20}, {200, 30}, {60, 300}}},
        {"thin sliver", {{3, 2}, {150, 4}, {150, 5}}},
        {"one line", {{3, 3}, {50, 50}, {90, 90}}},
        {"a fan around one corner",
         {{78, 50}, {150, 10}, {150, 90}, {78, 50}, {150, 90}, {10, 95}, {78, 50}, {10, 95}, {5, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameTriangles(c.corners, {});
        // The same triangles cut into bands must give the same picture, also where a cut runs
        // through a slanted edge.
        expectSameTriangles(c.corners, {1, 37, 38, 64});
    }
}

TEST(SolidFill, RandomTrianglesFillThePixelsSdlFills) {
    // The fixed seed gives the same triangles in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-30, kWidth + 30);
    std::uniform_real_distribution<float> y(-30, kHeight + 30);
    std::uniform_int_distribution<int> whole(0, 1);
    std::vector<SDL_FPoint> corners;
    // 600 corners make 200 triangles, all drawn into one picture before the comparison. Corners
    // reach up to 30 pixels outside the output.
    for (int i = 0; i < 600; ++i) {
        SDL_FPoint p{x(random), y(random)};
        // Half of them on whole pixels, where edges pass exactly through pixel centres.
        if (whole(random) == 1) {
            p = {static_cast<float>(static_cast<int>(p.x)), static_cast<float>(static_cast<int>(p.y))};
        }
        corners.push_back(p);
    }
    expectSameTriangles(corners, {13, 50, 51, 77});
}

TEST(SolidFill, RectanglesFillThePixelsSdlFills) {
    // Covers rectangles hanging over the edges, one less than a pixel high at fractional
    // coordinates, one that fills the output and one of zero size.
    const SDL_FRect rects[] = {{10, 10, 50, 30},           {-5, -7, 40, 20},        {140, 90, 40, 40},
                               {20.6f, 30.4f, 9.9f, 0.3f}, {0, 0, kWidth, kHeight}, {70, 40, 0, 0}};
    for (const SDL_FRect& r : rects) {
        SurfacePtr bySdl = makeSurface(kWidth, kHeight);
        SurfacePtr byHand = makeSurface(kWidth, kHeight);
        RendererPtr renderer{SDL_CreateSoftwareRenderer(bySdl.get()), &SDL_DestroyRenderer};
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer.get(), 200, 100, 50, 255);
        ASSERT_EQ(SDL_RenderFillRectF(renderer.get(), &r), 0);
        SDL_RenderFlush(renderer.get());
        // The middle band is the single row 21, which cuts through the first rectangle's rows 10
        // to 39, so all three bands must fill their share of it.
        for (auto [top, bottom] : {std::pair{0, 21}, std::pair{21, 22}, std::pair{22, kHeight}}) {
            SurfacePtr band = rowsOf(byHand.get(), top, bottom);
            SolidFill::rect(r, *band, top, SolidFill::pixelOf(*band, {200, 100, 50, 255}));
        }
        EXPECT_TRUE(samePixels(byHand.get(), bySdl.get())) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

} // namespace
