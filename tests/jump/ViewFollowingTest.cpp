#include "jump/ViewFollowing.h"

#include <gtest/gtest.h>

namespace {

struct ViewCase {
    const char* name;
    float x, y;
    kite::Vec2 figure;
};

// A 480 x 320 view on a hill whose landing zone ends at 8.5.
const ViewCase kViews[] = {
    // a = 8.5: u = 240 * 8.5 / 12 = 170, v = 160 * 8.5 / 12 = 113.33
    {"on the start bar", 0, 43, {70, 160 + 113.333333f - 53.333333f}},
    {"half way", 4.25f, 20, {240 - 85, 160 + 56.666667f - 53.333333f}},
    {"at the landing end", 8.5f, 2, {240, 320.0f / 3}},
    {"beyond it", 9.5f, 0.7f, {240, 320.0f / 3}},
};

TEST(ViewFollowingTest, FigureSlidesToAThirdOfTheHeightAndTheWorldMovesUnderIt) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.name);
        const ViewFollowing view = ViewFollowing::place(c.x, c.y, 8.5f, {480, 320});
        EXPECT_NEAR(view.figure.x, c.figure.x, 1e-3);
        EXPECT_NEAR(view.figure.y, c.figure.y, 1e-3);
        // The hill point under the jumper, drawn at (600 x, 60 y) in the site layer, is where the
        // figure stands.
        EXPECT_NEAR(view.siteLayer.x + 600 * c.x, view.figure.x, 1e-3);
        EXPECT_NEAR(view.siteLayer.y + 60 * c.y, view.figure.y, 1e-3);
    }
}

} // namespace
