// Upright sprites drawn alike frame after frame go out as images made once at their size, with the
// pixels SDL gives the scaled copy (the tinted and mirrored ones to within rounding); small ones at
// once, big ones that change every frame never; images no frame asks for are dropped.
#include "render/SteadyImages.h"
#include "RenderFixture.h"
#include "engine/ColorLayer.h"
#include "engine/Sprite.h"
#include "render/Texture.h"

#include <cstdlib>
#include <vector>

using namespace kite;

namespace {

class SteadyImagesTest : public RenderFixture {
protected:
    RenderContext& context() {
        return dynamic_cast<RenderView*>(Director::instance().getView())->getContext();
    }
    std::vector<uint8_t> frame() {
        SDL_Surface* s = drawFrame();
        const auto* p = static_cast<const uint8_t*>(s->pixels);
        return {p, p + static_cast<size_t>(s->pitch) * s->h};
    }
    // The scene drawn once through a context without the view's surface: SDL scales the sprites.
    std::vector<uint8_t> scaledBySdl() {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        std::vector<uint8_t> pixels;
        {
            RenderContext ctx(SDL_CreateSoftwareRenderer(surface));
            ctx.beginFrame(2.4f, kWidth, kHeight);
            scene->visit(ctx, Affine{}, 1.0f, Color3{});
            ctx.flush();
            const auto* p = static_cast<const uint8_t*>(surface->pixels);
            pixels.assign(p, p + static_cast<size_t>(surface->pitch) * surface->h);
        }
        SDL_FreeSurface(surface);
        return pixels;
    }
    // The largest difference of one channel between two pictures.
    static int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int most = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            most = std::max(most, std::abs(a[i] - b[i]));
        }
        return most;
    }
    std::shared_ptr<Sprite> add(const char* frame, Vec2 at, float scale) {
        auto s = Sprite::createWithFrameName(frame);
        s->setPosition(at);
        s->setScale(scale);
        scene->addChild(s);
        return s;
    }
};

TEST_F(SteadyImagesTest, AScaledSpriteKeepsItsPixels) {
    scene->addChild(ColorLayer::create({40, 70, 90, 255}), -1);
    // Small ones are made at once, a big one once it is drawn alike again.
    add("checker.png", {120, 150}, 2.7f);
    add("soft.png", {330, 150}, 1.8f);
    add("checker.png", {300, 200}, 5.5f);
    const std::vector<uint8_t> bySdl = scaledBySdl();
    const std::vector<uint8_t> first = frame();
    EXPECT_EQ(context().getSteadyImages().getImageCount(), 2u);
    const std::vector<uint8_t> second = frame();
    EXPECT_EQ(context().getSteadyImages().getImageCount(), 3u);
    EXPECT_EQ(largestDifference(bySdl, first), 0);
    EXPECT_EQ(largestDifference(bySdl, second), 0);
}

TEST_F(SteadyImagesTest, TintedTranslucentAndMirroredSpritesLookTheSame) {
    struct Case {
        const char* name;
        Color3 tint;
        uint8_t opacity;
        bool flipX;
        bool flipY;
        float scale;
    };
    const Case cases[] = {
        {"tinted", {120, 200, 255}, 255, false, false, 1.0f},
        {"translucent", {255, 255, 255}, 140, false, false, 2.2f},
        {"mirrored", {255, 255, 255}, 255, true, false, 1.0f},
        {"upside down, tinted and scaled", {255, 90, 90}, 200, false, true, 1.7f},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        scene->addChild(ColorLayer::create({40, 70, 90, 255}), -1);
        auto s = add("arrow.png", {240, 160}, c.scale);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        const std::vector<uint8_t> bySdl = scaledBySdl();
        const std::vector<uint8_t> fromImage = frame();
        EXPECT_GE(context().getSteadyImages().getImageCount(), 1u) << c.name;
        EXPECT_LE(largestDifference(bySdl, fromImage), 2) << c.name;
    }
}

TEST_F(SteadyImagesTest, BigFadesAndZoomsGetNoImagesAndUnusedImagesAreDropped) {
    auto fading = add("checker.png", {120, 150}, 5.0f);
    auto zooming = add("soft.png", {330, 150}, 5.0f);
    for (int i = 0; i < 10; ++i) {
        fading->setOpacity(static_cast<uint8_t>(250 - 20 * i));
        zooming->setScale(5.0f + 0.1f * static_cast<float>(i));
        frame();
    }
    EXPECT_EQ(context().getSteadyImages().getImageCount(), 0u);

    zooming->setVisible(false);
    fading->setOpacity(100);
    frame();
    frame();
    EXPECT_EQ(context().getSteadyImages().getImageCount(), 1u);
    fading->setVisible(false);
    for (uint64_t i = 0; i <= SteadyImages::kKeepFrames; ++i) {
        frame();
    }
    EXPECT_EQ(context().getSteadyImages().getImageCount(), 0u);
}

TEST(SteadyImagesTint, EveryChannelIsThePicturesTimesTheColourRoundedDown) {
    // 37 pixels a row, so that the last ones are left over from groups of four; every byte value.
    constexpr int kW = 37;
    constexpr int kH = 7;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    auto* bytes = static_cast<uint8_t*>(picture->pixels);
    for (int i = 0; i < picture->pitch * kH; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    }
    auto source = Texture::fromSurface(picture);
    const Color4 colours[] = {{255, 255, 255, 128}, {0, 128, 255, 255}, {1, 254, 77, 200}, {255, 0, 0, 0}};
    for (const Color4& c : colours) {
        SteadyImages images;
        SteadyImages::Request r;
        r.texture = source;
        r.source = {0, 0, kW, kH};
        r.width = kW;
        r.height = kH;
        r.color = c;
        r.atOnce = true;
        const SDL_Surface* made = images.find(r).texture->getSurface();
        int wrong = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < 4 * kW; ++x) {
                const uint8_t channel[] = {c.r, c.g, c.b, c.a};
                const int from = bytes[y * picture->pitch + x];
                const int got = static_cast<const uint8_t*>(made->pixels)[y * made->pitch + x];
                wrong += got != from * channel[x % 4] / 255;
            }
        }
        EXPECT_EQ(wrong, 0) << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
    }
}

TEST(SteadyImagesBudget, OverBudgetTheLeastRecentlyAskedForGoFirstButNotThoseOfThisFrameOrTheLast) {
    auto source = Texture::fromSurface(SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_NE(source, nullptr);
    constexpr size_t kImage = 4 * 64 * 64;
    SteadyImages images(2 * kImage + kImage / 2);
    auto ask = [&](int width, bool atOnce = true) {
        SteadyImages::Request r;
        r.texture = source;
        r.source = {0, 0, 32, 32};
        r.width = width;
        r.height = 64 * 64 / width;
        r.atOnce = atOnce;
        return images.find(r).texture;
    };
    // All three are drawn in this frame: kept, over budget as they are, and in the next.
    auto a = ask(64);
    ask(32);
    ask(16);
    EXPECT_EQ(images.getImageCount(), 3u);
    EXPECT_EQ(images.getBytes(), 3 * kImage);
    images.nextFrame();
    EXPECT_EQ(ask(64), a);
    ask(8);
    EXPECT_EQ(images.getImageCount(), 4u);

    images.nextFrame();
    // A new one pushes out the two asked for in neither this frame nor the last, and only those.
    ask(128);
    EXPECT_EQ(images.getImageCount(), 3u);
    EXPECT_EQ(images.getBytes(), 3 * kImage);
    EXPECT_EQ(ask(64), a);
    // One of those dropped is made anew when asked for again, at once as it was steady: it shows
    // the same as before instead of waiting for the next frame.
    EXPECT_NE(ask(32, false), nullptr);
    EXPECT_EQ(images.getImageCount(), 4u);
    images.nextFrame();
    images.nextFrame();
    // Two frames on, the oldest go until the budget holds.
    ask(16);
    EXPECT_EQ(images.getImageCount(), 2u);
    EXPECT_LE(images.getBytes(), 2 * kImage + kImage / 2);
}

} // namespace
