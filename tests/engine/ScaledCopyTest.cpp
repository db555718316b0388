// Upright textured rectangles that SDL's software renderer would copy as rectangles (scaled,
// tinted, translucent, cut by the output's edges, of small pictures and of cuts of big ones) are
// drawn by hand with exactly SDL's pixels.
#include "render/ScaledCopy.h"
#include "SamePixels.h"
#include "render/LinearStretch.h"
#include "render/RenderContext.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kite;

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

// A picture of pseudo-random pixels whose alphas run from clear to opaque, with clear and opaque
// stretches.
std::shared_ptr<Texture> noise(int w, int h, uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const uint32_t band = (x / 9 + y / 7) % 4;
            const uint32_t alpha = band == 0 ? 0 : band == 1 ? 255 : seed >> 24;
            row[x] = (seed & 0xffffffu) | alpha << 24;
        }
    }
    return Texture::fromSurface(s);
}

// An output drawn by hand where it can be, or by SDL alone.
struct Output {
    explicit Output(bool byHand)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
          context(std::make_unique<RenderContext>(SDL_CreateSoftwareRenderer(surface),
                                                  byHand ? surface : nullptr)) {}
    ~Output() {
        context.reset();
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    std::unique_ptr<RenderContext> context;
};

} // namespace

TEST(ScaledCopyTest, LinearStretchTapsMatchTheScaledPicture) {
    // A picture one pixel high scaled along its row by SDL, against the taps read by hand.
    for (auto [from, to] : {std::pair{7, 23}, {23, 7}, {2, 300}, {300, 299}, {5, 5}, {1, 9}}) {
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, from, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, to, 2, 32, SDL_PIXELFORMAT_RGBA32);
        auto* in = static_cast<uint32_t*>(source->pixels);
        for (int x = 0; x < from; ++x) {
            in[x] = in[source->pitch / 4 + x] =
                0x01010101u * static_cast<uint32_t>(x * 255 / std::max(from - 1, 1));
        }
        ASSERT_EQ(SDL_SoftStretchLinear(source, nullptr, scaled, nullptr), 0);
        const LinearStretch across(from, to);
        for (int x = 0; x < to; ++x) {
            const LinearStretch::Tap tap = across.at(x);
            const uint32_t a = in[tap.index] & 255;
            const uint32_t b = tap.weight != 0 ? in[tap.index + 1] & 255 : a;
            const uint32_t expected = (a * 128 * (128 - tap.weight) + b * 128 * tap.weight) >> 14;
            EXPECT_EQ(static_cast<const uint32_t*>(scaled->pixels)[x] & 255, expected)
                << from << " to " << to << " at " << x;
        }
        SDL_FreeSurface(source);
        SDL_FreeSurface(scaled);
    }
}

TEST(ScaledCopyTest, RectanglesAreDrawnWithSdlsPixels) {
    const auto small = noise(97, 61, 1);
    // Over a million pixels: read through cuts of it.
    const auto big = noise(1100, 1000, 2);
    const auto ground = noise(kWidth, kHeight, 3);
    struct Case {
        const char* name;
        std::shared_ptr<Texture> texture;
        Rect local;
        Rect source;
        Color4 color;
        bool flipX = false;
        bool flipY = false;
        bool leftToSdl = false;
    };
    const Case cases[] = {
        {"mirrored, scaled",
         small,
         {20.3f, 30.6f, 150.2f, 90.7f},
         {0, 0, 97, 61},
         {255, 255, 255, 255},
         true,
         false,
         true},
        {"upside down, faded",
         big,
         {-30.5f, 50.2f, 250, 140},
         {500, 300, 320, 190},
         {255, 255, 255, 140},
         false,
         true},
        {"mirrored both ways, unscaled, tinted",
         small,
         {100, 100, 97, 61},
         {0, 0, 97, 61},
         {90, 250, 180, 77},
         true,
         true},
        {"scaled up", small, {20.3f, 30.6f, 150.2f, 90.7f}, {0, 0, 97, 61}, {255, 255, 255, 255}},
        {"scaled down", big, {10, 10, 120, 95}, {100, 200, 700, 600}, {255, 255, 255, 255}},
        {"tinted", small, {40, 12, 180, 170}, {3, 2, 90, 55}, {200, 120, 40, 255}},
        {"translucent", big, {-30.5f, 50.2f, 250, 140}, {500, 300, 320, 190}, {255, 255, 255, 140}},
        {"tinted and translucent, off the edges",
         small,
         {-20, -15, 340, 240},
         {0, 0, 97, 61},
         {90, 250, 180, 77}},
        {"unscaled, faded", small, {100, 100, 97, 61}, {0, 0, 97, 61}, {255, 255, 255, 33}},
        {"parts of pixels",
         small,
         {60.5f, 40.25f, 120.5f, 66.5f},
         {10.5f, 3.25f, 50.5f, 40.7f},
         {255, 255, 255, 255}},
        {"one pixel wide", small, {5, 5, 40, 120}, {30, 0, 1, 61}, {255, 255, 255, 200}},
    };
    for (const Case& c : cases) {
        Output byHand(true);
        Output bySdl(false);
        for (Output* out : {&byHand, &bySdl}) {
            RenderContext& ctx = *out->context;
            ctx.beginFrame(1, kWidth, kHeight);
            ctx.addImage(ground, Affine{}, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight},
                         {255, 255, 255, 255});
            ctx.addImage(c.texture, Affine{}, c.local, c.source, c.color, c.flipX, c.flipY);
            ctx.flush();
        }
        EXPECT_TRUE(samePixels(byHand.surface, bySdl.surface)) << c.name;
        // Untinted mirrored rectangles are left to SDL, which rounds their blend its own way.
        EXPECT_EQ(byHand.context->getScaledByHand(), c.leftToSdl ? 0 : 1) << c.name;
        // Drawn by hand: nothing of it was made to be kept.
        EXPECT_EQ(byHand.context->getSteadyImages().getImageCount(), 0u) << c.name;
    }
}

TEST(ScaledCopyTest, ATintedPixelBlendsAsSdlsBlitterBlendsIt) {
    // Every source alpha over a row of targets, for a few tints and opacities.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 256; ++x) {
            const uint32_t v = static_cast<uint32_t>(x * 131 + y * 977) * 2654435761u;
            static_cast<uint32_t*>(src->pixels)[y * 256 + x] = (v & 0xffffffu) | static_cast<uint32_t>(x)
                                                                                     << 24;
            static_cast<uint32_t*>(bySdl->pixels)[y * 256 + x] = v >> 3;
        }
    }
    for (Color4 c : {Color4{255, 255, 255, 255}, Color4{255, 255, 255, 99}, Color4{13, 200, 255, 255},
                     Color4{250, 128, 3, 201}}) {
        SDL_Surface* byHand = SDL_DuplicateSurface(bySdl);
        SDL_Surface* target = SDL_DuplicateSurface(bySdl);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src, c.r, c.g, c.b);
        SDL_SetSurfaceAlphaMod(src, c.a);
        ASSERT_EQ(SDL_BlitSurface(src, nullptr, target, nullptr), 0);
        for (int i = 0; i < 256 * 64; ++i) {
            auto* p = static_cast<uint32_t*>(byHand->pixels) + i;
            *p = ScaledCopy::blendTinted(static_cast<const uint32_t*>(src->pixels)[i], *p, c);
        }
        // Untinted, SDL blends with its own faster loop; only tinted pixels take this arithmetic.
        if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) {
            EXPECT_TRUE(samePixels(byHand, target))
                << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
        }
        SDL_FreeSurface(byHand);
        SDL_FreeSurface(target);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(bySdl);
}
