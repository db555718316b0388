/*
 * Builds the outline and fill of rounded panels and runs timed opacity effects on nodes.
 * createRoundedRect fills the outline from roundedRectOutline, which strings together four corner
 * curves sampled by appendCubicBezier. The effects are action sequences repeated kPasses times on
 * the node itself; the three blink functions differ only in how blinkAfter splits the waiting time
 * around the blink.
 */
#include "scene/UtilsGui.h"

#include "engine/Actions.h"

#include <cmath>

using kite::Vec2;
namespace act = kite::act;

namespace {

// Passes of the endless-looking effects; long enough that no page stays open that long.
constexpr unsigned kPasses = 999;
// Distance of the inner Bezier control points from a corner, as a fraction of the radius.
constexpr float kCornerControl = 0.44777155f;
constexpr unsigned kSamplesPerCorner = 10;

// Clamps before scaling, so 1.2 gives 255 and not a wrapped byte; 0.5 gives 127.5, which lround
// takes to 128.
uint8_t toByte(float channel) {
    float c = std::fmin(1.0f, std::fmax(0.0f, channel));
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}

} // namespace

void UtilsGui::appendCubicBezier(int start, std::vector<Vec2>& points, const Vec2& p0, const Vec2& p1,
                                 const Vec2& p2, const Vec2& p3, unsigned n) {
    if (n == 0) {
        return;
    }
    const float step = 1.0f / static_cast<float>(n);
    float t = 0.0f;
    for (unsigned k = 0; k < n; ++k) {
        const float u = 1.0f - t;
        // The four weights of the cubic add up to 1; at t = 0 only a is non-zero, so the first
        // sample is exactly p0.
        const float a = std::pow(u, 3.0f);
        const float b = 3.0f * u * u * t;
        const float c = 3.0f * u * t * t;
        const float d = t * t * t;
        points[start + k] =
            Vec2(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
        t += step;
    }
}

std::vector<Vec2> UtilsGui::roundedRectOutline(float w, float h, float r) {
    const float c = kCornerControl * r;
    // The rows go around the rectangle, so each curve starts on the edge where the previous one
    // ended.
    const Vec2 corners[4][4] = {
        {{0, r}, {0, c}, {c, 0}, {r, 0}},
        {{w - r, 0}, {w - c, 0}, {w, c}, {w, r}},
        {{w, h - r}, {w, h - c}, {w - c, h}, {w - r, h}},
        {{r, h}, {c, h}, {0, h - c}, {0, h - r}},
    };
    std::vector<Vec2> points(4 * kSamplesPerCorner + 1);
    for (int i = 0; i < 4; ++i) {
        appendCubicBezier(i * kSamplesPerCorner, points, corners[i][0], corners[i][1], corners[i][2],
                          corners[i][3], kSamplesPerCorner);
    }
    // The corners fill indices 0 to 39; index 40 repeats the first point to close the outline.
    points.back() = corners[0][0];
    return points;
}

std::shared_ptr<kite::DrawNode> UtilsGui::createRoundedRect(float w, float h, float r, ColorF fill) {
    auto node = kite::DrawNode::create();
    const kite::Color4 color{toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    node->drawPolygon(roundedRectOutline(w, h, r), color, 0, kite::Color4{255, 255, 255, 255});
    node->setContentSize(kite::Size(w, h));
    return node;
}

void UtilsGui::fadeInWithDelay(kite::Node* node, float delay) {
    node->setOpacity(0);
    // Passes after the first fade from 255 to 255 and so change nothing on screen.
    node->runAction(act::repeat(act::sequence({act::delay(delay), act::fadeTo(0.3f, 255)}), kPasses));
}

void UtilsGui::blinkAfter(kite::Node* node, float before, float after) {
    auto blink = act::sequence(
        {act::fadeTo(0.15f, 100), act::fadeTo(0.15f, 255), act::fadeTo(0.15f, 100), act::fadeTo(0.15f, 255)});
    std::vector<kite::Action::Ptr> pass = {act::delay(before), blink};
    // With after = 0 a pass lasts 3 + 4 x 0.15 = 3.6 s, as long as 1 + 0.6 + 2 and 2 + 0.6 + 1, so
    // the three blinks keep their one-second offsets when started together.
    if (after > 0) {
        pass.push_back(act::delay(after));
    }
    node->runAction(act::repeat(act::sequence(pass), kPasses));
}

void UtilsGui::blink1(kite::Node* node) {
    blinkAfter(node, 3, 0);
}

void UtilsGui::blink2(kite::Node* node) {
    blinkAfter(node, 1, 2);
}

void UtilsGui::blink3(kite::Node* node) {
    blinkAfter(node, 2, 1);
}
