#include "RenderFixture.h"
#include "engine/ColorLayer.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <functional>
#include <vector>

using namespace kite;

namespace {
int drawCallsOfLastFrame() {
    auto* view = dynamic_cast<RenderView*>(Director::instance().getView());
    return view->getContext().getDrawCalls();
}
} // namespace

class RenderContextTest : public RenderFixture {};

TEST_F(RenderContextTest, ShapesOfOneFrameGoOutInOneCall) {
    // Plain copies, turned sprites and sprites drawn alike are calls of their own; the triangles of
    // shapes, whatever their colours, go out together.
    auto shapes = DrawNode::create();
    for (int i = 0; i < 1000; ++i) {
        shapes->drawDot({static_cast<float>(i % 40) * 12, static_cast<float>(i / 40) * 12}, 5,
                        {static_cast<uint8_t>(i), 90, static_cast<uint8_t>(255 - i % 256), 200});
    }
    scene->addChild(shapes);
    drawFrame();
    EXPECT_EQ(drawCallsOfLastFrame(), 1);
}

TEST_F(RenderContextTest, ATextureChangeStartsANewCall) {
    std::shared_ptr<Node> nodes[] = {
        Sprite::createWithFrameName("arrow.png"), Sprite::createWithFrameName("checker.png"),
        Label::create("TEXT", "Dosis-Bold.otf", 12), Sprite::createWithFrameName("arrow.png")};
    // Scaled, big enough to be left to SDL the first time, and mirrored, which only SDL draws (a
    // scaled upright label is drawn by hand, a call of its own).
    for (size_t i = 0; i < 4; ++i) {
        nodes[i]->setScale(6.0f + 0.1f * static_cast<float>(i));
        if (auto* sprite = dynamic_cast<Sprite*>(nodes[i].get())) {
            sprite->setFlippedX(true);
        }
        scene->addChild(nodes[i]);
    }
    auto shapes = DrawNode::create();
    shapes->drawDot({10, 10}, 5, {255, 0, 0, 255});
    scene->addChild(shapes);
    scene->addChild(ColorLayer::create({0, 0, 255, 100}, {10, 10}));
    drawFrame();
    // atlas, label, atlas, the dot, then the colour layer, an upright rectangle, as a fill.
    EXPECT_EQ(drawCallsOfLastFrame(), 5);
    // Turned, the three sprites and the label are drawn by hand one by one.
    for (const auto& node : nodes) {
        node->setRotation(10);
    }
    drawFrame();
    EXPECT_EQ(drawCallsOfLastFrame(), 6);
}

TEST_F(RenderContextTest, TexturesOutliveTheRendererThatFirstDrewThem) {
    auto checker = Sprite::createWithFrameName("checker.png");
    checker->setAnchorPoint({0, 0});
    checker->setScale(4);
    checker->setPosition(100, 100);
    scene->addChild(checker);
    drawFrame();
    SDL_Color marker{220, 30, 40, 255};
    // The red marker sits in the frame's top left corner.
    ASSERT_TRUE(near(pixelAt(102, 100 + 4 * 64 / 2.4f - 2), marker));

    // Views come and go (tests, render targets); the atlas must be uploaded again to the new one,
    // never drawn through a texture of the destroyed renderer.
    for (int round = 0; round < 3; ++round) {
        Director::instance().setView(View::createHeadless(kWidth, kHeight));
        drawFrame();
        EXPECT_TRUE(near(pixelAt(102, 100 + 4 * 64 / 2.4f - 2), marker)) << "round " << round;
    }
}

TEST_F(RenderContextTest, PointsMapToPixelsWithTheOriginBottomLeft) {
    auto corner = ColorLayer::create({255, 0, 0, 255}, {10, 10});
    scene->addChild(corner);
    SDL_Surface* surface = drawFrame();
    // 10 points are 24 pixels at 2.4 pixels a point, counted from the bottom row.
    EXPECT_TRUE(near(pixelOf(surface, 0, kHeight - 1), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelOf(surface, 23, kHeight - 24), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelOf(surface, 25, kHeight - 24), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelOf(surface, 23, kHeight - 26), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelOf(surface, 0, 0), {0, 0, 0, 255}));
}

namespace {
// Rotated and upright sprites and a polygon over most of the screen, drawn below what a case adds.
void addBusyScene(Node& parent) {
    const char* frames[] = {"arrow.png", "checker.png", "bar.png", "soft.png"};
    for (int i = 0; i < 40; ++i) {
        auto s = Sprite::createWithFrameName(frames[i % 4]);
        s->setPosition(static_cast<float>(i % 8) * 60 + 20, static_cast<float>(i / 8) * 60 + 20);
        s->setScale(2);
        s->setRotation(i % 2 == 0 ? 0.0f : static_cast<float>(i) * 7);
        parent.addChild(s);
    }
    auto shapes = DrawNode::create();
    shapes->drawPolygon({{0, 0}, {480, 0}, {480, 300}, {240, 320}, {0, 300}}, {30, 160, 90, 255});
    parent.addChild(shapes, -1);
}

std::vector<uint8_t> pixelsOf(SDL_Surface* s) {
    std::vector<uint8_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + 4 * s->w);
    }
    return out;
}
} // namespace

TEST_F(RenderContextTest, WhatCannotShowIsLeftOutAndTheRestIsTheSame) {
    const Size visible = Director::instance().getVisibleSize();
    // Each case: what is drawn over the busy scene, and whether the busy scene may show through.
    struct Case {
        const char* what;
        std::function<void(Node&)> over;
        bool hides;
    };
    const std::vector<Case> cases = {
        {"an opaque page over the whole screen",
         [](Node& n) {
             n.addChild(ColorLayer::create({240, 240, 240, 255}));
         },
         true},
        {"a page one point short of the right edge",
         [visible](Node& n) {
             n.addChild(ColorLayer::create({240, 240, 240, 255}, {visible.width - 1, visible.height}));
         },
         false},
        {"a translucent page over the whole screen",
         [](Node& n) {
             n.addChild(ColorLayer::create({240, 240, 240, 200}));
         },
         false},
    };
    // Sprites and shapes at opacity 0 draw nothing, upright or turned.
    auto hidden = [](Node& n) {
        auto turned = Sprite::createWithFrameName("checker.png");
        turned->setPosition(240, 160);
        turned->setScale(5);
        turned->setRotation(20);
        turned->setOpacity(0);
        n.addChild(turned);
        auto upright = Sprite::createWithFrameName("arrow.png");
        upright->setPosition(100, 100);
        upright->setOpacity(0);
        n.addChild(upright);
    };
    auto top = [](Node& n) {
        auto s = Sprite::createWithFrameName("arrow.png");
        s->setPosition(300, 200);
        s->setRotation(15);
        n.addChild(s);
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        c.over(*scene);
        top(*scene);
        const std::vector<uint8_t> alone = pixelsOf(drawFrame());
        scene->removeAllChildren();
        addBusyScene(*scene);
        c.over(*scene);
        hidden(*scene);
        top(*scene);
        const std::vector<uint8_t> over = pixelsOf(drawFrame());
        EXPECT_EQ(alone == over, c.hides) << c.what;
    }
}
