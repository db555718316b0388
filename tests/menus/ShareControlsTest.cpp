/*
 * Drives the share controls through the real navigation pages: it sets the game's state, posts a
 * page event, lets simulated time pass, then reads labels, sprites, money and files. The fixture
 * points the home folder at the test's data folder, so a saved card can be found and counted
 * there. A share success travels through a flag in the shared platform bridge, which a timer
 * collects and turns into money and flying coins. Both the flag and the environment outlive a
 * test, hence the work at each end of it.
 */
#include "support/NavigationFixture.h"

#include "engine/Log.h"
#include "engine/Settings.h"
#include "menus/FlyingCoins.h"
#include "menus/ShareControls.h"
#include "platform/GameEvents.h"
#include "platform/MyGameBridge.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace ev = GameEvents;
namespace fs = std::filesystem;

namespace {

constexpr float kW = 480;
constexpr float kH = 320;
// 0.08 * 320 = 25.6, so the share button tapped below at kW - kU lies at x = 454.4.
constexpr float kU = 0.08f * kH;

class ShareControlsTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        // The desktop copy of a shared card goes below this test's own home folder.
        savedHome =
            std::getenv("HOME") != nullptr ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
        setenv("HOME", dataDir.c_str(), 1);
        // Either variable could lead the lookup of the pictures folder away from HOME, and the
        // card would then miss the folder the last test searches.
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_PICTURES_DIR");
        // The bridge is shared by all tests; taking the flag here drops a success still pending,
        // which would otherwise pay out in this test.
        MyGameBridge::shared()->takeShareSocialSuccess();
    }
    void TearDown() override {
        // An unset HOME is put back as unset, not as an empty string.
        savedHome ? setenv("HOME", savedHome->c_str(), 1) : unsetenv("HOME");
        MyGameBridge::shared()->takeShareSocialSuccess();
        NavigationFixture::TearDown();
    }

    // The new-jump page of player `player` in round `round` of a two-player, two-round game, after
    // a last jump of `distance` metres.
    void showNextJump(int player, int round, float distance) {
        game->set_nrOfPlayers(2);
        game->set_nrOfRounds(2);
        game->set_currentPlayer(player);
        game->set_round(round);
        game->set_lastJumpDistance(distance);
        // Posted last, because the page is built from the values set above.
        post(ev::EVENT_SHOW_NEXT_JUMP);
    }

    // Null when the page has no such label. Look it up again after each page event instead of
    // keeping the pointer.
    kite::Label* rewardText() const {
        return dynamic_cast<kite::Label*>(pageLayer()->getChildByTag(ShareControls::kTagRewardText));
    }

    // The share success as the platform reports it: the bridge's flag, taken by the one-second timer.
    void reportShared() {
        MyGameBridge::shared()->markShareSocialSuccess();
        // 21 steps of 0.05 s, just over one second, so the timer fires once after the flag is set.
        run(1.05, 1.0 / 20);
    }

    // Counts direct children of the navigation layer, where the coins are added; labels inside the
    // page itself are not counted.
    int coins() const {
        int n = 0;
        for (const auto& child : nav->getChildren()) {
            auto* label = dynamic_cast<kite::Label*>(child.get());
            n += label != nullptr && label->getString() == "©" ? 1 : 0;
        }
        return n;
    }

    std::optional<std::string> savedHome;
};

TEST_F(ShareControlsTest, OfferedOnceTheGameHasAJump) {
    struct Case {
        int player, round;
        bool final;
        bool offered;
    } cases[] = {
        {0, 0, false, false}, {1, 0, false, true}, {0, 1, false, true},
        {1, 1, false, true},  {0, 2, true, true},
    };
    for (const Case& c : cases) {
        game->set_nrOfPlayers(2);
        game->set_nrOfRounds(2);
        game->set_currentPlayer(c.player);
        game->set_round(c.round);
        // The same distance in each case, the first included, so the missing offer there comes
        // from player 0 in round 0 and not from the length of the jump.
        game->set_lastJumpDistance(150);
        post(c.final ? ev::EVENT_SHOW_NEXT_GAME : ev::EVENT_SHOW_NEXT_JUMP);
        EXPECT_EQ(rewardText() != nullptr, c.offered) << "player " << c.player << " round " << c.round;
        EXPECT_EQ(pageSprite("menu_share.png") != nullptr, c.offered)
            << "player " << c.player << " round " << c.round;
    }
}

// Without the phone's share sheet nothing pays a reward, so the caption offers what the button does:
// it saves the card. Beyond 200 m it is bold and green, and a badge slides in with the distance
// unless the jump was shorter than a metre (or a fall).
TEST_F(ShareControlsTest, RewardTextAndBadgeFollowTheLastDistance) {
    struct Case {
        float distance;
        const char* text;
        bool bold;
        const char* badge;
    } cases[] = {
        {250.0f, "SAVE\nTHE CARD", true, "DISTANCE\n250.00 M"},
        {201.0f, "SAVE\nTHE CARD", true, "DISTANCE\n201.00 M"},
        {200.0f, "SAVE\nTHE CARD", false, "DISTANCE\n200.00 M"},
        {100.0f, "SAVE\nTHE CARD", false, "DISTANCE\n100.00 M"},
        {0.5f, "SAVE\nTHE CARD", false, nullptr},
        {-120.0f, "SAVE\nTHE CARD", false, nullptr},
    };
    for (const Case& c : cases) {
        showNextJump(1, 0, c.distance);
        kite::Label* text = rewardText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), c.text) << c.distance;
        EXPECT_EQ(text->getFontFile(), c.bold ? "Dosis-Bold.otf" : "Dosis-Regular.otf") << c.distance;
        EXPECT_EQ(text->getColor(), (c.bold ? kite::Color3{152, 197, 60} : kite::Color3{34, 34, 34}))
            << c.distance;
        EXPECT_EQ(text->getPosition(), kite::Vec2(kW - 2 * kU, 0.5f * kH));
        int badges = 0;
        // Counts by prefix, so a badge with a wrong figure, or one left over from the case before,
        // is noticed too.
        for (kite::Label* label : labels(pageLayer())) {
            badges += label->getString().rfind("DISTANCE", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(badges, c.badge != nullptr ? 1 : 0) << c.distance;
        if (c.badge != nullptr) {
            kite::Label* badge = findLabel(c.badge);
            ASSERT_NE(badge, nullptr) << c.badge;
            EXPECT_FLOAT_EQ(badge->getPosition().x, 1.15f * kW) << "starts outside the window";
            // The slide goes from x = 552 to 475.2 and must be over within these 0.35 s.
            run(0.35, 1.0 / 20);
            EXPECT_FLOAT_EQ(badge->getPosition().x, 0.99f * kW);
        }
    }
}

TEST_F(ShareControlsTest, RewardPaidOnceAndOnlyOnTheNewJumpPage) {
    std::vector<std::string> log;
    kite::setLogSink([&log](const std::string& line) { log.push_back(line); });
    showNextJump(1, 0, 251);
    const int money = game->get_money();
    ASSERT_EQ(game->get_shareReward(), 100);

    post(ev::EVENT_SHOW_MAIN_PAGE);
    reportShared();
    EXPECT_EQ(game->get_money(), money) << "not while another page is shown";
    EXPECT_EQ(game->get_shareReward(), 100) << "the reward waits";

    // Player 0 in round 0 would get no share offer, so the second player is set before the page
    // returns.
    game->set_currentPlayer(1);
    post(ev::EVENT_SHOW_NEXT_JUMP);
    reportShared();
    EXPECT_EQ(game->get_money(), money + 100);
    EXPECT_EQ(game->get_shareReward(), 0);
    EXPECT_EQ(kite::Settings::instance().getInt("STORED_MONEY", -1), money + 100);
    EXPECT_EQ(rewardText()->getString(), "SHARE");
    // One coin for each unit of the reward. They last 1.5 s, so they are still there after the
    // 1.05 s run.
    EXPECT_EQ(coins(), 100);
    // The log covers the whole test, so a single line also shows that the share reported on the
    // main page did not write one.
    EXPECT_EQ(std::count(log.begin(), log.end(), "onShareSocialSuccess"), 1);

    reportShared();
    EXPECT_EQ(game->get_money(), money + 100) << "a second share of the same jump earns nothing";
    run(1.6, 1.0 / 20);
    EXPECT_EQ(coins(), 0) << "the coins are gone after 1.5 s";
    kite::setLogSink(nullptr);
}

TEST_F(ShareControlsTest, CoinsFlyFromTheShareButtonToTheUpperLeft) {
    FlyingCoins::showMoneyAdded(nav.get(), 0, {kW, kH}, kU);
    EXPECT_EQ(coins(), 0);
    // Fixes the drand48 sequence, so that targets drawn from it repeat from run to run.
    srand48(3);
    FlyingCoins::showMoneyAdded(nav.get(), 20, {kW, kH}, kU);
    ASSERT_EQ(coins(), 20);
    std::vector<kite::Label*> flying;
    for (const auto& child : nav->getChildren()) {
        if (auto* label = dynamic_cast<kite::Label*>(child.get())) {
            EXPECT_EQ(label->getPosition(), kite::Vec2(kW - kU, 0.45f * kH));
            EXPECT_EQ(label->getOpacity(), 0);
            EXPECT_EQ(label->getDrawOrder(), FlyingCoins::kOrder);
            flying.push_back(label);
        }
    }
    // The coins must still exist afterwards, since the raw pointers in `flying` are read again; a
    // run past their 1.5 s would leave them dangling.
    run(1.0, 1.0 / 20);
    for (kite::Label* coin : flying) {
        // Half-way along a move to x in [0.2 W, 0.5 W], y in [0.45 H, 1.05 H].
        const kite::Vec2 p = coin->getPosition();
        // With these sizes x lies between 275.2 and 347.2 and y between 144 and 240, each with
        // half a point to spare.
        EXPECT_GE(p.x, 0.5f * (kW - kU + 0.2f * kW) - 0.5f);
        EXPECT_LE(p.x, 0.5f * (kW - kU + 0.5f * kW) + 0.5f);
        EXPECT_GE(p.y, 0.5f * (0.45f * kH + 0.45f * kH) - 0.5f);
        EXPECT_LE(p.y, 0.5f * (0.45f * kH + 1.05f * kH) + 0.5f);
        EXPECT_LT(coin->getOpacity(), 255) << "fading out";
    }
}

TEST_F(ShareControlsTest, ShareButtonSavesTheCardAndSaysWhere) {
    showNextJump(1, 0, 212.5f);
    tap({kW - kU, 0.5f * kH});
    EXPECT_TRUE(fs::exists(fs::path(dataDir) / "screenShot.png"));
    const fs::path folder = fs::path(dataDir) / "Pictures" / "Vorlo";
    ASSERT_TRUE(fs::is_directory(folder));
    std::vector<fs::path> cards(fs::directory_iterator(folder), fs::directory_iterator{});
    ASSERT_EQ(cards.size(), 1u);
    // Compares sizes, not contents, as a cheap sign that the copy is complete.
    EXPECT_EQ(fs::file_size(cards[0]), fs::file_size(fs::path(dataDir) / "screenShot.png"));
    EXPECT_NE(cards[0].filename().string().find("_212.5m.png"), std::string::npos) << cards[0];
    // The message shortens the home folder to ~. The file name is taken from the folder because
    // the test fixes just its ending.
    EXPECT_NE(findLabel("RESULT CARD SAVED TO\n~/Pictures/Vorlo/" + cards[0].filename().string()), nullptr);
    EXPECT_NE(findLabel("SAVE\nTHE CARD"), nullptr) << "the page stays";

    // No place for the copy: the share still starts, and the player is told.
    fs::remove_all(fs::path(dataDir) / "Pictures");
    // A plain file named Pictures keeps the folder below it from being created. The temporary
    // stream closes at the end of the statement, so the file is in place before the tap.
    std::ofstream(fs::path(dataDir) / "Pictures") << "not a folder";
    tap({kW - kU, 0.5f * kH});
    EXPECT_NE(findLabel("RESULT CARD NOT SAVED"), nullptr);
}

} // namespace
