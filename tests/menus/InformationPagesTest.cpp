// The statistics page and the information pages: what they show, where their exits lead, and the
// credits page's hidden button.
#include "MenuFixture.h"

#include "core/Scores.h"
#include "game/GameManager.h"

#include "engine/Audio.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"
#include "platform/MyGameBridge.h"

#include <cstring>

namespace ev = GameEvents;

namespace {
// The point 25.6 in from the right and top edges of the 480 x 320 page, (454.4, 294.4). Both the
// statistics page and the change list are left by a tap here.
const kite::Vec2 kExit{480 - 25.6f, 320 - 25.6f};

// Counts the record fanfare over the whole play log, so a test that wants the plays of a single
// case has to clear the log before that case.
int fanfares() {
    int n = 0;
    for (const kite::PlayRecord& r : kite::Audio::instance().playLog()) {
        n += r.file == "audio/22_fanfare_record.mp3";
    }
    return n;
}
} // namespace

class InformationPagesTest : public MenuFixture {
protected:
    // The scores sit in the shared bridge, not in the fixture, so ranks written by one test would
    // still fill cells in the next one, which counts on placeholders there.
    void TearDown() override {
        for (GCScore& score : MyGameBridge::shared()->data.scores) {
            score = GCScore{};
        }
        MenuFixture::TearDown();
    }
};

TEST_F(InformationPagesTest, StatisticsExitLeadsBackToTheClassicPageOnlyWhenOpenedFromIt) {
    struct Case {
        navigationPages from;
        int rebuilds;
        navigationPages exitTo;
    };
    const Case cases[] = {
        {pageClassic, 0, pageClassic}, {pageClassic, 2, pageClassic}, {pageMain, 0, pageMain},
        {pageMain, 1, pageMain},       {pageNextJump, 0, pageMain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " rebuilt " + std::to_string(c.rebuilds));
        show(c.from);
        post(ev::EVENT_SHOW_STATISTICS);
        ASSERT_EQ(page(), pageStatistics);
        // Fresh ranks rebuild the page; it must still know where it was opened from.
        for (int i = 0; i < c.rebuilds; ++i) {
            // If a rebuild noted the page on show as the one it came from, the previous page would
            // turn into the statistics page itself and the exit would lose its way back.
            post(ev::EVENT_FETCHED_LEADERBOARD_RANK);
        }
        // The field is checked besides the exit because pageMain and pageNextJump both exit to the
        // main page, so the exit alone could not tell whether the origin was kept.
        EXPECT_EQ(nav->_previousPage, c.from);
        tap(kExit.x, kExit.y);
        EXPECT_EQ(page(), c.exitTo);
    }
}

TEST_F(InformationPagesTest, StatisticsShowWhatTheLeaderboardsLastGaveAndPlaceholdersElsewhere) {
    GCScore distance;
    distance.rank = 12;
    std::strcpy(distance.formattedValue, "231.40 m");
    distance.isSet = true;
    MyGameBridge::shared()->data.scores[GameCenterData::LONGEST_JUMP] = distance;
    // The copy carries isSet along, so only the rank and the text need replacing.
    GCScore tenRounds = distance;
    tenRounds.rank = 3;
    std::strcpy(tenRounds.formattedValue, "2101.5");
    MyGameBridge::shared()->data.scores[GameCenterData::FIVE_DAYS_TEN_ROUNDS] = tenRounds;

    post(ev::EVENT_SHOW_STATISTICS);
    EXPECT_NE(findLabel("POS: 12\nDST: 231.40 m"), nullptr);
    EXPECT_NE(findLabel("POS: 3\nPTS: 2101.5"), nullptr);
    int placeholders = 0;
    for (kite::Label* label : labels()) {
        // The comparison adds 1 for each label that holds exactly the placeholder text of a cell
        // without a value.
        placeholders += label->getString() == "... \n ";
    }
    // Without a phone's leaderboard the experience cell shows the player's own.
    EXPECT_NE(findLabel("YOURS\nXP: 0"), nullptr);
    // Ten cells, less the two with a fetched rank and the experience cell, leave seven.
    EXPECT_EQ(placeholders, 7);
    // Ten cells, each a button, and the exit.
    size_t buttons = 0;
    for (const auto& child : nav->_pageLayer->getChildren()) {
        if (auto* menu = dynamic_cast<kite::Menu*>(child.get())) {
            buttons += menu->getChildren().size();
        }
    }
    EXPECT_EQ(buttons, 11u);
}

TEST_F(InformationPagesTest, WithoutLeaderboardsTheCellsShowThePlayersOwnRecords) {
    GameManager* gm = GameManager::getInstance();
    gm->set_nrOfPlayers(1);
    gm->set_maxDistance(147.25f);
    gm->add_experience(37);
    Scores& scores = *gm->get_scores();
    const int today = gm->today();
    // One-round games on three days of the last five, as the history is stored; a two-round game today.
    const auto day = [today](int back, const char* score) {
        return std::to_string(today - back) + ":" + score + ";";
    };
    // The best of the three one-round games is 120.5 and their sum is 80 + 120.5 + 99 = 299.5. The
    // entry four days back still counts, since today is the first of the five days.
    scores.stringToScores(1, day(4, "80") + day(2, "120.5") + day(0, "99"));
    scores.stringToScores(2, day(0, "210"));
    post(ev::EVENT_SHOW_STATISTICS);
    for (const char* text : {"YOURS\nDST: 147.25 m", "YOURS\nXP: 37", "YOURS\nPTS: 120.50",
                             "YOURS\nPTS: 299.50", "YOURS\nPTS: 210.00"}) {
        EXPECT_NE(findLabel(text), nullptr) << text;
    }
    int placeholders = 0;
    for (kite::Label* label : labels()) {
        placeholders += label->getString() == "... \n ";
    }
    // Six of the ten cells are filled: distance, experience, and a best and a five-day sum for one
    // and for two rounds. The lone two-round game makes both of its cells read 210.00, and
    // findLabel stops at the first, so this count is what shows that the second is filled too.
    EXPECT_EQ(placeholders, 4) << "five and ten rounds have no games";
}

TEST_F(InformationPagesTest, TheFifthTapOnTheCreditsHiddenButtonUnlocksEverySponsor) {
    struct Case {
        int taps;
        bool unlocked;
        navigationPages pageAfter;
    };
    const Case cases[] = {{4, false, pageCredits}, {5, true, pageMain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        // The unlock and the play log would carry over from the case before, so both are reset
        // before the page comes up.
        game->set_secretMenuUnlocked(false);
        kite::Audio::instance().clearPlayLog();
        post(ev::EVENT_SHOW_ABOUT);
        for (int i = 0; i < c.taps; ++i) {
            // The middle of the page, where the hidden button lies. It has to keep the first four
            // taps to itself, because a tap on an empty part of the credits page leads to the main
            // page.
            tap(240, 160);
        }
        EXPECT_EQ(game->get_secretMenuUnlocked(), c.unlocked);
        EXPECT_EQ(page(), c.pageAfter);
        EXPECT_EQ(fanfares(), c.unlocked ? 1 : 0);
    }
}

// Seven taps in all, but three and four per showing. With a count that survived the second
// showing, the second tap after it would be the fifth and would unlock.
TEST_F(InformationPagesTest, TheHiddenButtonCountsOnlyTheTapsOfOneShowing) {
    post(ev::EVENT_SHOW_ABOUT);
    for (int i = 0; i < 3; ++i) {
        tap(240, 160);
    }
    post(ev::EVENT_SHOW_ABOUT);
    for (int i = 0; i < 4; ++i) {
        tap(240, 160);
    }
    EXPECT_FALSE(game->get_secretMenuUnlocked());
    EXPECT_EQ(page(), pageCredits);
}

TEST_F(InformationPagesTest, CreditsLeadToTheServiceAndTheChangeListAndShowTheVersion) {
    post(ev::EVENT_SHOW_ABOUT);
    EXPECT_NE(findLabel("VERSION 1.2.1"), nullptr);
    EXPECT_NE(findLabel("SERVICE"), nullptr);
    kite::Label* whatsNew = findLabel("WHAT'S NEW");
    ASSERT_NE(whatsNew, nullptr);
    const kite::Vec2 at = onScreen(whatsNew);
    tap(at.x, at.y);
    EXPECT_EQ(page(), pageWhatsNew);
    EXPECT_NE(findLabel("WHAT'S NEW IN KESTRAN?"), nullptr);
    EXPECT_NE(findLabel("VERSION 1.2.1"), nullptr);
    // The change list keeps its line steps: each version half a step further down.
    const float heights[] = {0.74f, 0.68f, 0.59f, 0.53f, 0.47f, 0.41f, 0.32f, 0.26f, 0.20f, 0.14f, 0.08f};
    std::vector<kite::Label*> lines = labels();
    // The labels come in drawing order, and the first one is not part of the height table.
    lines.erase(lines.begin());
    // Stops the test on a different number of lines, since the loop below indexes the table by
    // label.
    ASSERT_EQ(lines.size(), std::size(heights));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(onScreen(lines[i]).y, heights[i] * h, 0.01f) << lines[i]->getString();
    }
    tap(kExit.x, kExit.y);
    EXPECT_EQ(page(), pageMain);
}

TEST_F(InformationPagesTest, TheSplashLogosAppearOneAfterAnother) {
    post(ev::EVENT_SHOW_SPLASH_SCREEN);
    // Searches all nodes below the page layer for the sprite with that frame. The result -1 lies
    // outside the opacity range of 0 to 255, so a sprite that is absent is not taken for one that
    // is still invisible.
    auto opacityOf = [this](const char* frame) {
        std::vector<kite::Node::Ptr> nodes;
        nav->_pageLayer->collect(nodes);
        for (const auto& node : nodes) {
            if (auto* sprite = dynamic_cast<kite::Sprite*>(node.get());
                sprite && sprite->getFrameName() == frame) {
                return static_cast<int>(sprite->getOpacity());
            }
        }
        return -1;
    };
    run(0.4);
    EXPECT_EQ(opacityOf("splash_kestran_logo.png"), 255);
    EXPECT_LT(opacityOf("splash_game_logo.png"), 255);
    EXPECT_EQ(opacityOf("splash_jumper.png"), 0);
    // Together with the first run this makes 1.6 s, by which time the last fade-in has to be
    // complete.
    run(1.2);
    for (const char* frame : {"splash_kestran_logo.png", "splash_game_logo.png", "splash_qelm_logo.png",
                              "splash_partner_logo.png", "splash_jumper.png"}) {
        EXPECT_EQ(opacityOf(frame), 255) << frame;
    }
}
