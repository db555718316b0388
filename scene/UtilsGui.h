#pragma once
#include "engine/DrawNode.h"
#include "engine/Node.h"
#include "engine/Types.h"

#include <memory>
#include <vector>

// Small stateless helpers the menu pages share: rounded panels and timed fades.
class UtilsGui {
public:
    /// A colour with four channels from 0 to 1.
    struct ColorF {
        float r = 1;
        float g = 1;
        float b = 1;
        float a = 1;
    };

    /// A filled rounded rectangle of w x h with corner radius r, origin bottom left, unparented.
    /// The radius must not exceed half the smaller side, or the outline crosses itself.
    static std::shared_ptr<kite::DrawNode> createRoundedRect(float w, float h, float r, ColorF fill);
    /// The 41-point closed outline the rounded rectangle is filled from.
    static std::vector<kite::Vec2> roundedRectOutline(float w, float h, float r);
    /// Writes n samples of a cubic Bezier curve (t = 0 .. (n-1)/n, the end point excluded) into
    /// points[start] .. points[start + n - 1]; the list must already be that long.
    static void appendCubicBezier(int start, std::vector<kite::Vec2>& points, const kite::Vec2& p0,
                                  const kite::Vec2& p1, const kite::Vec2& p2, const kite::Vec2& p3,
                                  unsigned n);
    /// Hides the node at once, then fades it in after `delay` seconds.
    static void fadeInWithDelay(kite::Node* node, float delay);
    /// Blinks the node 3 s into every 3.6 s pass.
    static void blink1(kite::Node* node);
    /// Blinks the node 1 s into every 3.6 s pass.
    static void blink2(kite::Node* node);
    /// Blinks the node 2 s into every 3.6 s pass.
    static void blink3(kite::Node* node);

private:
    static void blinkAfter(kite::Node* node, float before, float after);
};
