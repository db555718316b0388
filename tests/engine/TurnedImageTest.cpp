// Turned and sheared sprites drawn by hand look as SDL's own triangles draw them: the same pixels
// but for rounding, rims and the edges between texture pixels, which may move by a pixel; the
// steady images made of them are the same sprites pixel for pixel.
#include "render/TurnedImage.h"
#include "RenderFixture.h"
#include "engine/Sprite.h"
#include "render/RenderContext.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace kite;

namespace {

// Checks the drawing of turned sprites at three levels. Whole sprites go through a render context
// twice, once by SDL and once by hand, and the copied frames are compared with a tolerance. A
// single shape is then made into an image whose size, corner and row spans are known from
// arithmetic. Last, the two pixel loops draw equal shapes straight onto a surface and must agree
// byte for byte. The fixture's draw also leaves its image count in a member, which has to be read
// before the next draw.
constexpr float kPointScale = 2.4f;

class TurnedImageTest : public RenderFixture {
protected:
    // Two frames of a sprite over a grey ground: drawn by SDL's triangles when `byHand` is false,
    // else by hand (the first frame) and from a steady image (the second).
    std::vector<std::vector<uint8_t>> draw(Node& node, bool byHand) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        // Only the surface argument chooses the way of drawing: given null, the context leaves
        // turned sprites to SDL. One context serves both frames, because an image made for the
        // first has to be there for the second.
        RenderContext ctx(SDL_CreateSoftwareRenderer(surface), byHand ? surface : nullptr);
        std::vector<std::vector<uint8_t>> frames;
        for (int i = 0; i < 2; ++i) {
            ctx.beginFrame(kPointScale, kWidth, kHeight);
            ctx.clear({90, 100, 110, 255});
            node.visit(ctx, Affine{}, 1.0f, Color3{});
            ctx.flush();
            const auto* p = static_cast<const uint8_t*>(surface->pixels);
            // Copied at once, as the second frame is drawn over the same pixels.
            frames.emplace_back(p, p + static_cast<size_t>(surface->pitch) * kHeight);
            images = ctx.getSteadyImages().getImageCount();
        }
        SDL_FreeSurface(surface);
        return frames;
    }
    // Pixels where a channel differs by more than 8.
    static size_t misses(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t count = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            bool miss = false;
            for (size_t c = 0; c < 4; ++c) {
                // The bytes are promoted to int before the subtraction, so a negative difference
                // is no trouble. A difference of exactly 8 still passes, and a pixel counts once
                // however many channels are off.
                miss = miss || std::abs(a[i + c] - b[i + c]) > 8;
            }
            count += miss;
        }
        return count;
    }
    // Pixels that differ from the ground.
    static size_t painted(const std::vector<uint8_t>& a) {
        size_t count = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            // The three numbers are the ground colour that draw clears to and must change with it.
            // Alpha is not looked at.
            count += a[i] != 90 || a[i + 1] != 100 || a[i + 2] != 110;
        }
        return count;
    }
    // Steady images held after the latest frame of the latest draw.
    size_t images = 0;
};

TEST_F(TurnedImageTest, TurnedSpritesLookAsSdlDrawsThem) {
    struct Case {
        const char* name;
        const char* frame;
        float rotation;
        float scaleX;
        float scaleY;
        Color3 tint;
        uint8_t opacity;
        bool flipX;
        // Whether it is small enough to become an image.
        size_t images;
    };
    const Case cases[] = {
        {"turned and enlarged", "arrow.png", 30, 1.3f, 1.3f, {255, 255, 255}, 255, false, 1},
        {"turned and squashed", "checker.png", -15, 1.4f, 0.6f, {255, 255, 255}, 255, false, 1},
        {"turned, tinted and translucent", "soft.png", 49.5f, 2.5f, 2.5f, {120, 200, 255}, 140, false, 1},
        {"nearly a quarter turn, mirrored", "arrow.png", 93, 2.0f, 2.0f, {255, 255, 255}, 255, true, 1},
        {"turned and much enlarged", "checker.png", 71, 6.0f, 6.0f, {255, 90, 90}, 230, false, 1},
        {"past every edge of the output", "checker.png", 20, 60.0f, 60.0f, {255, 255, 255}, 200, false, 0},
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::createWithFrameName(c.frame);
        // The fractions keep the sprite off whole pixels: 203.3 * 2.4 = 487.92.
        sprite->setPosition(203.3f, 151.7f);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        sprite->setFlippedX(c.flipX);
        const std::vector<std::vector<uint8_t>> bySdl = draw(*sprite, false);
        EXPECT_EQ(images, 0u) << c.name;
        const std::vector<std::vector<uint8_t>> byHand = draw(*sprite, true);
        EXPECT_EQ(images, c.images) << c.name;
        const size_t area = painted(bySdl[0]);
        // Guards the comparisons below, which a blank picture would pass.
        ASSERT_GT(area, 1000u) << c.name;
        EXPECT_EQ(bySdl[0], bySdl[1]) << c.name;
        // The limit grows with the sprite: 1600 painted pixels allow 200 misses. Misses are
        // counted over the whole screen, so stray pixels outside the sprite count too.
        EXPECT_LE(misses(bySdl[0], byHand[0]), area / 8) << c.name;
        // No tolerance here: the second frame must repeat the first exactly, also where no image
        // is made.
        EXPECT_TRUE(byHand[0] == byHand[1]) << c.name;
    }
}

// From the first corner the others lie at (32, 24), (12, -16) and (44, 8). So x runs from 0 to 44
// and y from -16 to 24, which gives a size of 44 x 40 and puts the first corner at (0, 16) in the
// image.
TEST_F(TurnedImageTest, TheImageHoldsTheWholeShapeWithItsCornerOnAWholePixel) {
    auto texture = Texture::fromSurface(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_NE(texture, nullptr);
    std::memset(texture->getSurface()->pixels, 255, static_cast<size_t>(texture->getSurface()->pitch) * 4);
    TurnedImage::Shape shape;
    shape.texture = texture;
    // The picture's bottom row lies along the first edge and its top row opposite, so texture rows
    // run against the second edge.
    shape.texel0 = {0, 4};
    shape.texelFirst = {8, 4};
    shape.texelSecond = {0, 0};
    // 40 along a slope down to the right, 20 up to the right.
    shape.first = {32, 24};
    shape.second = {12, -16};
    shape.color = {255, 255, 255, 255};
    const SDL_Point origin = TurnedImage::origin(shape);
    const SDL_Point size = TurnedImage::size(shape);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 16);
    EXPECT_EQ(size.x, 44);
    EXPECT_EQ(size.y, 40);
    std::vector<SurfaceCopy::Span> inside;
    auto image = TurnedImage::make(shape, inside);
    ASSERT_NE(image, nullptr);
    size_t opaque = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // Each image row has one span, with its end excluded. White opaque texels under a
            // white opaque colour leave only alpha 255 inside it and 0 outside.
            const bool in = x >= inside[y].first && x < inside[y].end;
            const uint8_t alpha = pixelOf(image->getSurface(), x, y).a;
            EXPECT_EQ(alpha, in ? 255 : 0) << x << ", " << y;
            opaque += alpha == 255;
        }
    }
    // The parallelogram's area, 32 * 16 + 24 * 12, to within its rim.
    EXPECT_NEAR(static_cast<double>(opaque), 800.0, 40.0);
}

} // namespace

TEST_F(TurnedImageTest, EightPixelsAtATimeAreThePixelsOfOneAtATime) {
#if defined(__x86_64__) || defined(__i386__)
    if (!__builtin_cpu_supports("avx2")) {
        GTEST_SKIP() << "this processor has no AVX2: both ways are the one-at-a-time loop";
    }
#else
    GTEST_SKIP() << "the eight-at-a-time loop is built for x86 processors with AVX2 only";
#endif
    // Pseudo-random texture pixels, so that any column or row read wrongly shows.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 61, 47, 32, SDL_PIXELFORMAT_RGBA32);
    uint32_t seed = 7;
    for (int y = 0; y < pixels->h; ++y) {
        for (int x = 0; x < pixels->w; ++x) {
            // Unsigned overflow wraps, and the fixed start gives the same picture on every run.
            // Alpha is as random as the colours.
            seed = seed * 1664525u + 1013904223u;
            static_cast<uint32_t*>(pixels->pixels)[y * pixels->pitch / 4 + x] = seed;
        }
    }
    auto texture = Texture::fromSurface(pixels);
    struct Case {
        const char* name;
        SDL_FPoint first;
        SDL_FPoint second;
        SDL_FPoint corner;
        Color4 color;
    };
    // The last shape also runs off the bottom: it reaches y = 300.9 + 30 + 170 = 500.9 on a
    // surface of 400 rows.
    const Case cases[] = {
        {"a slight turn", {183, 21}, {-15, 131}, {40.3f, 20.6f}, {255, 255, 255, 255}},
        {"a steep turn, tinted", {33, 170}, {-140, 28}, {210.7f, 5.2f}, {120, 200, 255, 140}},
        {"sheared, past the left edge", {250, -60}, {40, 150}, {-70.5f, 90.1f}, {255, 90, 90, 230}},
        {"mirrored, past the right edge", {-190, 30}, {20, 170}, {1150.2f, 300.9f}, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        TurnedImage::Shape shape;
        shape.texture = texture;
        // The texel corners are skewed, so column and row both change along either edge. The
        // fourth corner is (58, 46), still within the 61 x 47 picture.
        shape.texel0 = {2, 3};
        shape.texelFirst = {59, 5};
        shape.texelSecond = {1, 44};
        shape.first = c.first;
        shape.second = c.second;
        shape.color = c.color;
        std::vector<std::vector<uint8_t>> frames;
        // The order fixes the indices below: frames[0] is eight at a time, frames[1] one at a
        // time.
        for (bool oneAtATime : {false, true}) {
            SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kWidth, 400, 32, SDL_PIXELFORMAT_RGBA32);
            // Every byte starts as 77, which marks what was not drawn on for the count below.
            std::memset(out->pixels, 77, static_cast<size_t>(out->pitch) * out->h);
            TurnedImage::draw(shape, c.corner, *out, 0, true, nullptr, oneAtATime);
            const auto* p = static_cast<const uint8_t*>(out->pixels);
            frames.emplace_back(p, p + static_cast<size_t>(out->pitch) * out->h);
            SDL_FreeSurface(out);
        }
        // Counts bytes, not pixels: more than 20000 changed bytes mean over 5000 pixels drawn, so
        // two empty results cannot pass as equal.
        EXPECT_GT(std::count_if(frames[1].begin(), frames[1].end(), [](uint8_t v) { return v != 77; }), 20000)
            << c.name;
        EXPECT_TRUE(frames[0] == frames[1]) << c.name;
    }
}
