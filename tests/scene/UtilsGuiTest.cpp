#include "scene/UtilsGui.h"
#include "engine/Node.h"
#include "engine/RenderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using kite::Vec2;

namespace {

// Runs the node's actions for `seconds` in frames of 1/60 s.
void advance(kite::Node& node, double seconds) {
    const double dt = 1.0 / 60;
    for (double t = 0; t < seconds - 1e-9; t += dt) {
        node.stepActions(dt);
    }
}

// Opacity of a fresh, opaque node `seconds` after a blink pattern started on it.
int opacityAfter(void (*start)(kite::Node*), double seconds) {
    auto node = kite::Node::create();
    start(node.get());
    advance(*node, seconds);
    return node->getOpacity();
}

} // namespace

TEST(UtilsGuiBezier, NoSamplesLeavesTheListAlone) {
    std::vector<Vec2> points(3, Vec2(7, 7));
    UtilsGui::appendCubicBezier(1, points, {0, 0}, {1, 1}, {2, 2}, {3, 3}, 0);
    for (const Vec2& p : points) {
        EXPECT_EQ(p, Vec2(7, 7));
    }
}

TEST(UtilsGuiBezier, WritesSamplesFromTheStartIndexWithoutTheEndPoint) {
    const Vec2 p0(0, 0), p1(0, 10), p2(10, 10), p3(10, 0);
    std::vector<Vec2> one(2, Vec2(-1, -1));
    UtilsGui::appendCubicBezier(1, one, p0, p1, p2, p3, 1);
    EXPECT_EQ(one[0], Vec2(-1, -1));
    EXPECT_EQ(one[1], p0);

    std::vector<Vec2> four(6, Vec2(-1, -1));
    UtilsGui::appendCubicBezier(1, four, p0, p1, p2, p3, 4);
    EXPECT_EQ(four[0], Vec2(-1, -1));
    EXPECT_EQ(four[5], Vec2(-1, -1));
    // t = 0.5: x = (3 * 0.125 + 0.125) * 10, y = (3 * 0.125 + 3 * 0.125) * 10.
    EXPECT_FLOAT_EQ(four[3].x, 5.0f);
    EXPECT_FLOAT_EQ(four[3].y, 7.5f);
    // t = 0.75: x = (3 * 0.25 * 0.5625 + 0.421875) * 10 = 8.4375, y = 3 * 0.75 * 0.25 * 10 = 5.625.
    EXPECT_FLOAT_EQ(four[4].x, 8.4375f);
    EXPECT_FLOAT_EQ(four[4].y, 5.625f);
}

TEST(UtilsGuiRoundedRect, OutlineRunsRoundTheCornersAndCloses) {
    const float w = 100, h = 40, r = 10;
    const std::vector<Vec2> outline = UtilsGui::roundedRectOutline(w, h, r);
    ASSERT_EQ(outline.size(), 41u);
    // Each corner's first sample is its first control point.
    EXPECT_EQ(outline[0], Vec2(0, r));
    EXPECT_EQ(outline[10], Vec2(w - r, 0));
    EXPECT_EQ(outline[20], Vec2(w, h - r));
    EXPECT_EQ(outline[30], Vec2(r, h));
    EXPECT_EQ(outline[40], outline[0]);
    for (const Vec2& p : outline) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, w);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, h);
    }
    // The corner curve stays off the corner itself: the middle sample is inside the quarter circle's box.
    EXPECT_GT(outline[5].x, 0.5f);
    EXPECT_GT(outline[5].y, 0.5f);
}

TEST(UtilsGuiRoundedRect, ZeroRadiusIsAPlainRectangle) {
    const std::vector<Vec2> outline = UtilsGui::roundedRectOutline(30, 20, 0);
    ASSERT_EQ(outline.size(), 41u);
    // The Bezier weights sum to 1 only up to rounding.
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    for (const Vec2& p : outline) {
        const bool corner = (near(p.x, 0) || near(p.x, 30)) && (near(p.y, 0) || near(p.y, 20));
        EXPECT_TRUE(corner) << p.x << "," << p.y;
    }
}

TEST(UtilsGuiRoundedRect, NodeHasTheGivenSizeAndNoParent) {
    auto node = UtilsGui::createRoundedRect(120, 50, 10, {0.5f, 0.5f, 0.5f, 1});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize(), kite::Size(120, 50));
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST(UtilsGuiFade, FadeInWithDelayHidesThenShowsAfterTheDelay) {
    struct Case {
        float delay;
        double hiddenUntil;
    };
    for (const Case& c : {Case{0, 0}, Case{0.5f, 0.5}}) {
        auto node = kite::Node::create();
        UtilsGui::fadeInWithDelay(node.get(), c.delay);
        EXPECT_EQ(node->getOpacity(), 0);
        advance(*node, c.hiddenUntil + 0.15);
        EXPECT_GT(node->getOpacity(), 100) << c.delay;
        EXPECT_LT(node->getOpacity(), 155) << c.delay;
        advance(*node, 0.2);
        EXPECT_EQ(node->getOpacity(), 255) << c.delay;
    }
}

TEST(UtilsGuiBlink, ThreePatternsBlinkOneSecondApartEveryThreePointSixSeconds) {
    struct Case {
        void (*start)(kite::Node*);
        double blinkAt;
    };
    // Around each blink: opaque before, dim at the end of the first and the third fade, opaque at
    // the end of the second, opaque again after it, and the same one pass (3.6 s) later.
    struct Sample {
        double offset;
        int low, high;
    };
    const Sample samples[] = {{-0.1, 255, 255}, {0.15, 85, 120}, {0.3, 235, 255}, {0.45, 85, 120},
                              {0.7, 255, 255},  {3.5, 255, 255}, {3.75, 85, 120}};
    for (const Case& c : {Case{UtilsGui::blink2, 1}, Case{UtilsGui::blink3, 2}, Case{UtilsGui::blink1, 3}}) {
        for (const Sample& s : samples) {
            const int opacity = opacityAfter(c.start, c.blinkAt + s.offset);
            EXPECT_GE(opacity, s.low) << "blink at " << c.blinkAt << " + " << s.offset;
            EXPECT_LE(opacity, s.high) << "blink at " << c.blinkAt << " + " << s.offset;
        }
    }
}

TEST(UtilsGuiBlink, HiddenNodeStaysHiddenUntilTheFirstBlinkAndOpaqueAfterTheLastPass) {
    auto node = kite::Node::create();
    node->setOpacity(0);
    UtilsGui::blink1(node.get());
    advance(*node, 2.95);
    EXPECT_EQ(node->getOpacity(), 0);
    advance(*node, 0.2);
    EXPECT_GE(node->getOpacity(), 90);
    EXPECT_LE(node->getOpacity(), 115);
    // 999 passes of 3.6 s end at 3596.4 s; steps of 0.1 s keep the test quick.
    for (int i = 0; i < 36000; ++i) {
        node->stepActions(0.1);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getOpacity(), 255);
}

class UtilsGuiRender : public RenderFixture {};

TEST_F(UtilsGuiRender, RoundedRectFillsInsideAndLeavesTheCornersOpen) {
    auto panel = UtilsGui::createRoundedRect(100, 50, 10, {152 / 255.0f, 197 / 255.0f, 60 / 255.0f, 1});
    panel->setPosition(100, 100);
    scene->addChild(panel);
    drawFrame();
    const SDL_Color green{152, 197, 60, 255};
    for (Vec2 p : {Vec2(150, 125), Vec2(101, 125), Vec2(199, 125), Vec2(150, 101), Vec2(150, 149)}) {
        EXPECT_TRUE(near(pixelAt(p.x, p.y), green)) << p.x << "," << p.y << ": " << pixelAt(p.x, p.y);
    }
    // The corners are cut by the radius.
    for (Vec2 p : {Vec2(100.5f, 100.5f), Vec2(199.5f, 100.5f), Vec2(199.5f, 149.5f), Vec2(100.5f, 149.5f)}) {
        EXPECT_FALSE(near(pixelAt(p.x, p.y), green)) << p.x << "," << p.y;
    }
}
