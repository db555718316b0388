// The result card rendered off screen and compared with a committed golden picture.
//
// Tolerance: a pixel matches when each channel is within 8 of the golden one; at most 0.05 % of the
// pixels (442 of 1152 x 768) may miss. A wrong figure or a line of results in the wrong place
// changes thousands; text edges that a font library update may move stay well below.
#include "support/FigureFixture.h"
#include "support/GoldenImage.h"

#include "engine/Files.h"
#include "menus/ShareCard.h"

#include <SDL_image.h>

namespace {

constexpr int kChannelTolerance = 8;
constexpr double kMaxMissFraction = 0.0005;

class ShareCardTest : public FigureFixture {
protected:
    void lastJump(int player, float distance, float points, const char* marks) {
        game->set_lastJumpPlayer(player);
        game->set_lastJumpDistance(distance);
        game->set_lastJumpPoints(points);
        game->set_judgesMarks(marks);
    }
};

TEST_F(ShareCardTest, CardOfTheLastJump) {
    game->set_dresses(1, 7);
    game->set_heads(1, 79);
    game->set_skis(1, 28);
    lastJump(1, 212.5f, 131.5f, "18.50  19.00  18.50  19.50  18.00");
    auto card = ShareCard::create(480, 320);
    const std::string path = ShareCard::render(*card, 480, 320);
    EXPECT_EQ(path, kite::Files::writablePath() + "screenShot.png");
    expectMatchesGolden(path, "share_card", kChannelTolerance, kMaxMissFraction);
}

TEST_F(ShareCardTest, ShareTextNamesTheDistanceFlown) {
    struct Case {
        float distance;
        const char* start;
    } cases[] = {
        {212.46f, "I flew 212.5 m in #"}, {-120.0f, "I flew 120.0 m in #"}, {0, "I flew 0.0 m in #"}};
    for (const Case& c : cases) {
        const std::string text = ShareCard::shareText(c.distance);
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
        EXPECT_LT(text.size(), 1000u);
        EXPECT_NE(text.find("https://"), std::string::npos) << text;
    }
}

} // namespace
