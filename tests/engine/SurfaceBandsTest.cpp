// A picture drawn in bands of rows by several renderers at once has the pixels of the same picture
// drawn by one renderer, bit for bit, whatever the number of bands and wherever their edges cut.
#include "RenderFixture.h"
#include "engine/ColorLayer.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <cstring>
#include <vector>

using namespace kite;

namespace {

constexpr int kFrames = 3;

class SurfaceBandsTest : public RenderFixture {
protected:
    // A scene of everything the renderer draws differently: opaque and translucent fills, plain,
    // scaled, turned, mirrored and tinted sprites across the bands' edges and the output's, a sprite
    // that grows every frame (never the same twice), a label and polygons.
    void SetUp() override {
        RenderFixture::SetUp();
        scene->addChild(ColorLayer::create({30, 60, 90, 255}));
        auto veil = ColorLayer::create({250, 200, 10, 90}, {300, 120});
        veil->setPosition(100, 70);
        scene->addChild(veil);
        struct Place {
            const char* frame;
            Vec2 at;
            float scale;
            float rotation;
            bool flipX;
            bool flipY;
            Color3 tint;
            uint8_t opacity;
        };
        const Place places[] = {
            {"checker.png", {60, 100}, 1.0f / 2.4f, 0, false, false, {255, 255, 255}, 255},
            {"checker.png", {200, 160}, 2.7f, 0, false, false, {255, 255, 255}, 255},
            {"arrow.png", {330, 90}, 1.6f, 0, true, false, {255, 255, 255}, 255},
            {"arrow.png", {420, 250}, 1.3f, 0, false, true, {120, 200, 255}, 180},
            {"soft.png", {250, 40}, 3.1f, 0, false, false, {255, 255, 255}, 140},
            {"bar.png", {240, 300}, 1.9f, 0, false, false, {255, 90, 90}, 255},
            {"bar.png", {150, 220}, 2.2f, 37, false, false, {255, 255, 255}, 230},
            {"soft.png", {470, 10}, 4.0f, 0, false, false, {255, 255, 255}, 255},
            {"panel.png", {-5, 310}, 2.5f, 0, true, true, {255, 255, 255}, 255},
        };
        for (const Place& p : places) {
            auto s = Sprite::createWithFrameName(p.frame);
            s->setPosition(p.at);
            s->setScale(p.scale);
            s->setRotation(p.rotation);
            s->setFlippedX(p.flipX);
            s->setFlippedY(p.flipY);
            s->setColor(p.tint);
            s->setOpacity(p.opacity);
            scene->addChild(s);
        }
        growing = Sprite::createWithFrameName("checker.png");
        growing->setPosition(380, 160);
        scene->addChild(growing);
        auto label = Label::create("BANDS 1234", "Dosis-Bold.otf", 30);
        label->setPosition(240, 130);
        label->setColor({20, 20, 20});
        scene->addChild(label);
        auto shapes = DrawNode::create();
        shapes->drawPolygon({{10, 10}, {470, 40}, {300, 200}, {120, 150}}, {240, 240, 240, 120});
        shapes->drawDot({100, 270}, 40, {200, 30, 60, 255});
        scene->addChild(shapes);
    }

    // The pixels of `kFrames` frames drawn in that many bands, one after the other.
    std::vector<std::vector<uint8_t>> draw(int bands) {
        auto view = HeadlessView::create(kWidth, kHeight, bands);
        EXPECT_EQ(view->getContext().getBandCount(), bands);
        Director::instance().setView(std::move(view));
        std::vector<std::vector<uint8_t>> frames;
        for (int i = 0; i < kFrames; ++i) {
            growing->setScale(2.0f + 0.37f * static_cast<float>(i));
            SDL_Surface* s = drawFrame();
            const auto* p = static_cast<const uint8_t*>(s->pixels);
            frames.emplace_back(p, p + static_cast<size_t>(s->pitch) * s->h);
        }
        return frames;
    }

    std::shared_ptr<Sprite> growing;
};

TEST_F(SurfaceBandsTest, BandsMakeThePixelsOfOneRenderer) {
    const std::vector<std::vector<uint8_t>> one = draw(1);
    // The picture is not empty: the middle row has something else than the background on it.
    size_t drawn = 0;
    for (int x = 0; x < kWidth; ++x) {
        const uint8_t* p = one.back().data() + (kHeight / 2) * kWidth * 4 + 4 * x;
        drawn += p[0] != 30 || p[1] != 60 || p[2] != 90;
    }
    EXPECT_GT(drawn, kWidth / 4u);
    for (int bands : {2, 3, 7, 8, 13}) {
        const std::vector<std::vector<uint8_t>> split = draw(bands);
        for (int f = 0; f < kFrames; ++f) {
            size_t differing = 0;
            for (size_t i = 0; i < one[f].size(); i += 4) {
                differing += std::memcmp(&one[f][i], &split[f][i], 4) != 0;
            }
            EXPECT_EQ(differing, 0u) << bands << " bands, frame " << f;
        }
    }
}

} // namespace
