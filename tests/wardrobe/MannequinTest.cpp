/*
 * Checks how a player's worn suit, head and skis in the game state become sprites: the standing
 * figure, its glancing head and the row of player heads. The tests set the game state, call the
 * drawing code on the fixture's page, then read frame names, tints, draw orders and positions back
 * from the node tree. The glance test also replays the lrand48 sequence and advances time with
 * run, so it depends on the order in which random numbers are drawn.
 */
#include "support/FigureFixture.h"

#include "wardrobe/HeadGlance.h"
#include "wardrobe/Mannequin.h"
#include "wardrobe/PlayerHeads.h"

#include <cstdlib>

namespace {

class MannequinTest : public FigureFixture {};

// Every layer of the standing figure follows the player's worn suit, head and skis; the pink suit
// carries its own start number instead of the player's.
TEST_F(MannequinTest, WearsThePlayersOutfit) {
    // The label number is the player index plus one: player 1 in suit 6 gets label_2. Suit 5 gives
    // label_25 for player 3 and player 2 alike, which shows that the player no longer matters
    // there.
    struct Case {
        int player, suit, head, skis;
        kite::Color3 tint;
        const char *label, *headFrame, *skisFrame;
    } cases[] = {
        {0,
         1,
         50,
         21,
         {255, 255, 255},
         "jumper_standing_label_1.png",
         "head_rookie_front_look.png",
         "skis_green_normal.png"},
        {1,
         6,
         71,
         22,
         {51, 51, 51},
         "jumper_standing_label_2.png",
         "head_mammoth_front_look.png",
         "skis_black_normal.png"},
        {3,
         5,
         60,
         29,
         {255, 135, 247},
         "jumper_standing_label_25.png",
         "head_diver_front_look.png",
         "skis_yellow_normal.png"},
        {2,
         5,
         82,
         27,
         {255, 135, 247},
         "jumper_standing_label_25.png",
         "head_muscles_front_look.png",
         "skis_pink_normal.png"},
    };
    for (const Case& c : cases) {
        game->set_dresses(c.player, c.suit);
        game->set_heads(c.player, c.head);
        game->set_skis(c.player, c.skis);
        auto root = Mannequin::createMannequin(c.player, 72, 128);
        EXPECT_EQ(root->getFrameName(), "jumper_empty.png");
        EXPECT_EQ(root->getTag(), Mannequin::kRootTag);
        EXPECT_FLOAT_EQ(root->getScale(), 1.8f);
        EXPECT_EQ(root->getPosition(), kite::Vec2(72, 128));
        EXPECT_EQ(root->getAnchorPoint(), kite::Vec2(0.5f, 0));
        // The root has only two direct children. Skis and head hang below the label, so they are
        // found through frames(label) further down.
        ASSERT_EQ(root->getChildren().size(), 2u) << "suit and label, nothing for the empty layers";
        auto* body = sprite(root->getChildren()[0].get());
        auto* label = sprite(root->getChildren()[1].get());
        EXPECT_EQ(body->getFrameName(), "jumper_standing_dress_generic.png");
        EXPECT_EQ(body->getColor(), c.tint);
        EXPECT_EQ(body->getDrawOrder(), 202);
        EXPECT_EQ(label->getFrameName(), c.label) << c.player << " in suit " << c.suit;
        EXPECT_EQ(label->getColor(), (kite::Color3{255, 255, 255}));
        EXPECT_EQ(label->getDrawOrder(), 207);
        EXPECT_EQ(label->getPosition(), kite::Vec2(48, 5));
        EXPECT_EQ(frames(label), (std::vector<std::string>{c.label, c.skisFrame, c.headFrame}))
            << "skis (200) and head (211) drawn over the label";
    }
}

// The head changes between the two calls, so a figure left over from the first call would show up
// either as extra children or as the old head. Two children remain: one circle and one figure.
TEST_F(MannequinTest, ShowingAgainReplacesTheFigureAndItsCircle) {
    Mannequin::showMannequin(page.get(), 0, 72, 128);
    game->set_heads(0, 70);
    Mannequin::showMannequin(page.get(), 0, 72, 128);
    ASSERT_EQ(page->getChildren().size(), 2u);
    auto* circle = sprite(page->getChildByTag(Mannequin::kCircleTag));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getFrameName(), "menu_circle_large_white.png");
    EXPECT_EQ(circle->getColor(), (kite::Color3{172, 224, 249}));
    // One below the skis' 200, so the circle lies behind the whole figure.
    EXPECT_EQ(circle->getDrawOrder(), 199);
    const auto names = frames(page->getChildByTag(Mannequin::kRootTag));
    EXPECT_EQ(names.back(), "head_falcon_front_look.png");
}

// Three rounds, each a run of front looks closed by one camera look. The expected runs fit int(2 +
// 2 r1), int(2 + 4 r2) and int(2 + 6 r3). The middle rows sit on either side of the first step: r2
// = 0.2499 gives int(2.9996) = 2, while 0.25 gives 3. Draws just under 1 give the longest runs, 3,
// 5 and 7.
TEST_F(MannequinTest, GlanceFramesFollowTheDraws) {
    struct Case {
        double r1, r2, r3;
        int fronts[3];
    } cases[] = {{0, 0, 0, {2, 2, 2}},
                 {0.4999, 0.2499, 0.1666, {2, 2, 2}},
                 {0.5, 0.25, 0.1667, {3, 3, 3}},
                 {0.9999, 0.9999, 0.9999, {3, 5, 7}}};
    const std::string front = "head_drifter_front_look.png";
    const std::string camera = "head_drifter_camera_look.png";
    for (const Case& c : cases) {
        std::vector<std::string> want;
        for (int n : c.fronts) {
            want.insert(want.end(), n, front);
            want.push_back(camera);
        }
        EXPECT_EQ(HeadGlance::frames(1, c.r1, c.r2, c.r3), want) << c.r1 << " " << c.r2 << " " << c.r3;
    }
}

// The mannequin's head glances after int(2 + 2 r1) seconds; a heads-row head after as many frames
// of 0.5 + r seconds, the frame time being drawn before r1.
TEST_F(MannequinTest, HeadsGlanceIntoTheCameraOnTime) {
    const double kStep = 1.0 / 30;
    // Draws the numbers the head will draw, in the same order: frame time first, then r1. lrand48
    // stays below 2^31, so the quotient is in [0, 1) and d in [0.5, 1.5).
    srand48(1);
    const double d = 0.5 + lrand48() / 2147483648.0;
    const int rowFronts = static_cast<int>(2 + 2 * (lrand48() / 2147483648.0));
    // Seeding again rewinds the sequence, so animatePlayerHead gets the numbers just computed.
    srand48(1);
    auto head = kite::Sprite::create();
    page->addChild(head);
    HeadGlance::animatePlayerHead(head.get(), 0);
    EXPECT_EQ(head->getFrameName(), "head_rookie_front_look.png");
    // Stops 0.1 s before the switch; the next 0.2 s carries the clock past it. Both margins are
    // wider than one step of 1/30 s, so rounding to whole steps cannot move the check across the
    // switch.
    run(rowFronts * d - 0.1, kStep);
    EXPECT_EQ(head->getFrameName(), "head_rookie_front_look.png");
    run(0.2, kStep);
    EXPECT_EQ(head->getFrameName(), "head_rookie_camera_look.png");

    srand48(1);
    // The mannequin's frames last one second and no frame time is drawn, so r1 is the first number
    // after the seed here.
    const int fronts = static_cast<int>(2 + 2 * (lrand48() / 2147483648.0));
    srand48(1);
    game->set_heads(2, 64);
    Mannequin::showMannequin(page.get(), 2, 72, 128);
    kite::Sprite* mannequinHead = nullptr;
    std::vector<kite::Node::Ptr> nodes;
    // Searching only below the mannequin's root keeps out the row head added to the page earlier,
    // whose frame name also starts with "head_".
    page->getChildByTag(Mannequin::kRootTag)->collect(nodes);
    for (const auto& node : nodes) {
        if (auto* s = sprite(node.get()); s != nullptr && s->getFrameName().rfind("head_", 0) == 0) {
            mannequinHead = s;
        }
    }
    ASSERT_NE(mannequinHead, nullptr);
    run(fronts - 0.1, kStep);
    EXPECT_EQ(mannequinHead->getFrameName(), "head_captain_front_look.png");
    run(0.2, kStep);
    EXPECT_EQ(mannequinHead->getFrameName(), "head_captain_camera_look.png");
}

// The row always holds four head sprites; those beyond the number of players are hidden, not
// removed. The shown heads are centred on the page, with head p at p - (n - 1) / 2 spacings from
// the middle: for n = 4, head 0 is at -1.5 and head 3 at 1.5.
TEST_F(MannequinTest, HeadsRowShowsTheChosenPlayers) {
    const float w = 480, h = 320;
    struct Case {
        int players, pageNumber;
        float y;
        std::vector<float> offsets; // in units of the row spacing, one per shown head
    } cases[] = {
        {1, 0, 0.7f * h, {0}},
        {2, 12, 0.58f * h, {-0.5f, 0.5f}},
        {3, 12, 0.58f * h, {-1, 0, 1}},
        {4, 0, 0.7f * h, {-1.5f, -0.5f, 0.5f, 1.5f}},
        {4, 2, 0.5f * h, {-1.5f, -0.5f, 0.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        game->set_nrOfPlayers(c.players);
        PlayerHeads::drawHeads(page.get(), c.pageNumber, {w, h});
        ASSERT_EQ(page->getChildren().size(), 4u) << "a redraw replaces the row";
        auto* first = sprite(page->getChildByTag(PlayerHeads::kFirstTag));
        // The row spacing follows from the unscaled head width: a width of 35 would give 50, and
        // with four players the first head would stand at 240 - 75 = 165.
        const float d = first->getContentSize().width / 0.7f;
        for (int p = 0; p < 4; ++p) {
            auto* head = sprite(page->getChildByTag(PlayerHeads::kFirstTag + p));
            ASSERT_NE(head, nullptr);
            EXPECT_FLOAT_EQ(head->getScale(), 2.1f);
            // Also guards the index below, as offsets has entries for shown heads only.
            const bool shown = p < static_cast<int>(c.offsets.size());
            EXPECT_EQ(head->isVisible(), shown) << c.players << " players, head " << p + 1;
            if (shown) {
                EXPECT_NEAR(head->getPosition().x, 0.5f * w + c.offsets[p] * d, 1e-3);
                EXPECT_NEAR(head->getPosition().y, c.y, 1e-3);
            }
        }
    }
}

} // namespace
