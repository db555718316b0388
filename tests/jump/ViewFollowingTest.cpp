// Where the world and the figure go for a jumper's hill position.
#include "jump/ViewFollowing.h"

#include <gtest/gtest.h>

namespace {
constexpr kite::Size kVisible{480, 320};
constexpr float kLandingEnd = 8.5f;
} // namespace

TEST(ViewFollowing, FigureSlidesToTheMiddleThirdAtTheLandingEndAndStaysThere) {
    struct Case {
        float x, y;
        kite::Vec2 figure;
    } cases[] = {
        // Far from the landing end the figure sits left of and above the centre.
        {0.1f, 43.0f, {240 - 240 * 8.4f / 12, 320.0f / 3 + 160 * 8.4f / 12}},
        // At the landing end and beyond it: (W/2, H/3), the world moving under it.
        {kLandingEnd, 2.0f, {240, 320.0f / 3}},
        {12.0f, 0.5f, {240, 320.0f / 3}},
    };
    for (const Case& c : cases) {
        ViewFollowing view = ViewFollowing::place(c.x, c.y, kLandingEnd, kVisible);
        EXPECT_NEAR(view.figure.x, c.figure.x, 1e-3) << "x " << c.x;
        EXPECT_NEAR(view.figure.y, c.figure.y, 1e-3) << "x " << c.x;
        // The jumper's own hill point, moved by the site layer, lands exactly under the figure.
        EXPECT_NEAR(view.siteLayer.x + 600 * c.x, view.figure.x, 1e-2) << "x " << c.x;
        EXPECT_NEAR(view.siteLayer.y + 60 * c.y, view.figure.y, 1e-2) << "x " << c.x;
    }
}
