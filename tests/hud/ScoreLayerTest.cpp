/*
 * Checks what the score layer shows during a game and how it answers touches. Most tests set the
 * game's mode, players and round, post an event or land a jump, and then look up labels by text,
 * place, colour and opacity. Short-lived texts live in the message layer and are removed when the
 * standings are hidden, while the distance and experience labels stay and only change their
 * opacity. Because findLabel() returns the first match, a test that repeats a display hides the
 * standings in between, or it could read a label of the previous case.
 */
#include "HudFixture.h"

#include "core/Jump.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "game/GameManager.h"
#include "hud/HudStyle.h"
#include "hud/StandingsBoard.h"
#include "online/JsonText.h"
#include "online/TournamentsManager.h"
#include "online/User.h"
#include "platform/GameEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ev = GameEvents;

class ScoreLayerHud : public HudFixture {
protected:
    void SetUp() override {
        // The base must run first, since it creates the game manager used below.
        HudFixture::SetUp();
        game->set_firstGame(false);
    }
};

TEST_F(ScoreLayerHud, DistanceScalesWithTheMetresAndStaysHiddenInTutorials) {
    struct Case {
        float metres;
        const char* text;
        float scale;
    };
    // The scale is metres / 300: 150 m gives 0.5 and 330 m gives 1.1, with no cap at 1. At 60 m
    // that would be 0.2, but the text never shrinks below 0.4.
    const Case cases[] = {
        {60, "60.0 m", 0.4f}, {150, "150.0 m", 0.5f}, {300, "300.0 m", 1.0f}, {330, "330.0 m", 1.1f}};
    Jump* jump = game->get_jump();
    for (const Case& c : cases) {
        jump->set_distance(c.metres);
        post(ev::EVENT_UPDATE_DISTANCE);
        EXPECT_EQ(hud->get_distanceLabel()->getString(), c.text);
        EXPECT_FLOAT_EQ(hud->get_distanceLabel()->getScale(), c.scale) << c.metres;
        EXPECT_EQ(hud->get_distanceLabel()->getOpacity(), 255);
    }
    // Clears the 255 left by the last case, so that the zero after the tutorial's update shows
    // that the update displayed nothing.
    post(ev::EVENT_HIDE_STANDINGS);
    EXPECT_EQ(hud->get_distanceLabel()->getOpacity(), 0);
    jump->set_tutorial(true);
    post(ev::EVENT_UPDATE_DISTANCE);
    EXPECT_EQ(hud->get_distanceLabel()->getOpacity(), 0);
}

// The marks of a landed jump, shown as they are stored: dropped marks (negated) in red.
TEST_F(ScoreLayerHud, StandingsBoardPrintsMarksByTheirSign) {
    // Filled by hand, without a jump: the score and total are free values and do not follow from
    // the marks.
    StandingsBoard::Result result;
    const float marks[5] = {17.0f, 18.0f, -16.5f, 17.5f, -18.0f};
    std::copy(marks, marks + 5, result.marks);
    result.score = 120.0f;
    result.total = 330.5f;
    StandingsBoard::showResult(hud->get_messageLayer(), result);
    struct Expected {
        const char* text;
        kite::Color3 color;
        float x;
    };
    // Marks stand 0.07 of the width apart, from 0.12 on. "18.0" occurs twice, kept in green at
    // 0.19 and dropped in red at 0.40, so text alone cannot tell which mark a label belongs to.
    const Expected expected[] = {{"17.0", HudStyle::kGreen, 0.12f},
                                 {"18.0", HudStyle::kGreen, 0.19f},
                                 {"16.5", HudStyle::kRed, 0.26f},
                                 {"17.5", HudStyle::kGreen, 0.33f},
                                 {"18.0", HudStyle::kRed, 0.40f}};
    const float w = kite::Director::instance().getVisibleSize().width;
    for (const Expected& m : expected) {
        int found = 0;
        for (kite::Label* label : labels(hud->get_messageLayer())) {
            if (label->getString() == m.text && std::fabs(label->getPosition().x - m.x * w) < 0.01f) {
                ++found;
                EXPECT_EQ(label->getColor(), m.color) << m.text << " at " << m.x;
                EXPECT_NEAR(label->getPosition().y, 0.14 * 320, 0.01);
            }
        }
        // Exactly one label: zero means a missing or misplaced mark, two means that a mark was
        // drawn twice.
        EXPECT_EQ(found, 1) << m.text << " at " << m.x;
    }
    // The space at the end is part of the label's text, and the search needs it.
    kite::Label* round = findLabel("ROUND: 120.0 ");
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->getColor(), HudStyle::kDarkGrey);
    kite::Label* total = findLabel("TOTAL: 330.5");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getColor(), HudStyle::kGreen);
    EXPECT_EQ(total->getFontSize(), 18);
    // The single score line belongs to tournament games, and this result is a classic one.
    EXPECT_EQ(findLabel("SCORE: 120.0"), nullptr);
    // Everything fades in, the total last.
    EXPECT_EQ(total->getOpacity(), 0);
    // At 0.85 s both lines are still dark, and at 1.25 s both are fully shown.
    run(0.85);
    EXPECT_EQ(round->getOpacity(), 0);
    EXPECT_EQ(total->getOpacity(), 0);
    run(0.4);
    EXPECT_EQ(round->getOpacity(), 255);
    EXPECT_EQ(total->getOpacity(), 255);
}

TEST_F(ScoreLayerHud, TouchdownShowsTheJumpsMarksAndTheGamesTotal) {
    game->set_nrOfPlayers(1);
    game->set_nrOfRounds(10);
    game->set_currentPlayer(0);
    // Rounds count from 0, so three earlier scores are filled in and the landing writes its own at
    // index 3.
    game->set_round(3);
    game->set_points(0, 0, 100.5f);
    game->set_points(0, 1, 110.0f);
    game->set_points(0, 2, 90.0f);
    touchDown(210, 3.0f);
    // Read after touchDown(), because the grading of the jump fills in the marks.
    const float* marks = game->get_jump()->get_styleMarks();
    int dropped = 0;
    for (int i = 0; i < 5; ++i) {
        const std::string text = HudStyle::format("%2.1f", std::fabs(marks[i]));
        kite::Label* shown = nullptr;
        for (kite::Label* label : labels(hud->get_messageLayer())) {
            // Two judges may give the same mark, so the label is matched by its column too: at
            // width 480, mark 0 stands at 57.6 and mark 1 at 91.2.
            const float x = (0.12f + 0.07f * i) * kite::Director::instance().getVisibleSize().width;
            if (label->getString() == text && std::fabs(label->getPosition().x - x) < 0.01f) {
                shown = label;
            }
        }
        ASSERT_NE(shown, nullptr) << i;
        // The sign carries the verdict: a negative mark was dropped and is printed in red without
        // its minus.
        EXPECT_EQ(shown->getColor(), marks[i] < 0 ? HudStyle::kRed : HudStyle::kGreen) << i;
        dropped += marks[i] < 0 ? 1 : 0;
    }
    EXPECT_EQ(dropped, 2);
    const float score = game->get_points(0, 3);
    EXPECT_NE(findLabel(HudStyle::format("ROUND: %2.1f ", score)), nullptr);
    // Seven rounds not yet jumped add nothing.
    EXPECT_NE(findLabel(HudStyle::format("TOTAL: %2.1f", 100.5f + 110.0f + 90.0f + score)), nullptr);
}

// With one round there is nothing to add up, so both lines carry the same number.
TEST_F(ScoreLayerHud, OneRoundGameTotalIsTheRoundScore) {
    game->set_nrOfRounds(1);
    game->set_round(0);
    touchDown(200, 0);
    const float score = game->get_points(game->get_currentPlayer(), 0);
    EXPECT_NE(findLabel(HudStyle::format("ROUND: %2.1f ", score)), nullptr);
    EXPECT_NE(findLabel(HudStyle::format("TOTAL: %2.1f", score)), nullptr);
}

TEST_F(ScoreLayerHud, TournamentStandingsShowOneScoreLower) {
    game->set_gameMode(1);
    touchDown(190, 1.0f);
    const float score = game->get_points(game->get_currentPlayer(), game->get_round());
    kite::Label* shown = findLabel(HudStyle::format("SCORE: %2.1f", score));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getColor(), HudStyle::kGreen);
    EXPECT_EQ(countLabels(HudStyle::format("TOTAL: %2.1f", score)), 0);
    // In a tournament the row stands at 32 points, while the marks of a classic result stand at
    // 0.14 * 320 = 44.8.
    EXPECT_NEAR(findLabel("STYLE:")->getPosition().y, 0.10 * 320, 0.01);
}

TEST_F(ScoreLayerHud, TapToContinueBlinksAfterItsDelay) {
    touchDown(200, 0);
    kite::Label* prompt = findLabel("TAP TO CONTINUE");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getAnchorPoint(), kite::Vec2(0.5f, 0));
    // Classic: 1.1 s, then 2 s dark, 0.3 s fade in, 3 s shown, 0.3 s fade out, 1 s dark.
    run(3.0);
    EXPECT_EQ(prompt->getOpacity(), 0);
    run(1.0);
    EXPECT_EQ(prompt->getOpacity(), 255);
    run(3.2);
    EXPECT_EQ(prompt->getOpacity(), 0);
}

// Hiding works in two ways: children of the message layer are removed, while the two lasting
// labels go to opacity 0 and can be shown again.
TEST_F(ScoreLayerHud, HideStandingsClearsEveryTransientText) {
    post(ev::EVENT_SHOW_PLAYER_AND_ROUND);
    touchDown(200, 0);
    run(2);
    post(ev::EVENT_HIDE_STANDINGS);
    EXPECT_TRUE(hud->get_messageLayer()->getChildren().empty());
    EXPECT_EQ(hud->get_experienceLabel()->getOpacity(), 0);
    EXPECT_EQ(hud->get_distanceLabel()->getOpacity(), 0);
    // A fade in left running on the experience label would bring it back within these two seconds.
    run(2);
    EXPECT_EQ(hud->get_experienceLabel()->getOpacity(), 0);
}

TEST_F(ScoreLayerHud, PlayerAndRoundLinesOfAClassicGame) {
    struct Case {
        int players;
        int player;
        int round;
        const char* name;
        const char* playerLine;
        const char* roundLine;
        bool experience;
    };
    // Players and rounds are stored from 0 and shown from 1, so player 2 in round 4 reads "PLAYER
    // 3" and "ROUND 5 OF 5". An empty name falls back to the number. The experience line appears
    // in the one-player case alone.
    const Case cases[] = {{1, 0, 0, "", "PLAYER 1", "ROUND 1 OF 5", true},
                          {3, 2, 4, "", "PLAYER 3", "ROUND 5 OF 5", false},
                          {3, 1, 2, "KARI", "KARI", "ROUND 3 OF 5", false}};
    for (const Case& c : cases) {
        game->set_playerName(c.player, c.name);
        // Removes the lines of the previous case before the new ones are shown.
        post(ev::EVENT_HIDE_STANDINGS);
        game->set_nrOfPlayers(c.players);
        game->set_nrOfRounds(5);
        game->set_currentPlayer(c.player);
        game->set_round(c.round);
        post(ev::EVENT_SHOW_PLAYER_AND_ROUND);
        kite::Label* player = findLabel(c.playerLine);
        kite::Label* round = findLabel(c.roundLine);
        ASSERT_NE(player, nullptr) << c.playerLine;
        ASSERT_NE(round, nullptr) << c.roundLine;
        EXPECT_EQ(player->getFontFile(), HudStyle::kBold);
        EXPECT_EQ(round->getFontFile(), HudStyle::kRegular);
        EXPECT_NEAR(player->getPosition().y, 0.25 * 320, 0.01);
        EXPECT_NEAR(round->getPosition().y, 0.21 * 320, 0.01);
        run(2);
        EXPECT_EQ(player->getOpacity(), 255);
        EXPECT_EQ(hud->get_experienceLabel()->getOpacity(), c.experience ? 255 : 0) << c.players;
    }
}

TEST_F(ScoreLayerHud, ExperienceLineAndFloatingSigns) {
    game->set_nrOfPlayers(1);
    // The check is made against the starting money, whatever the fresh game grants.
    const int money = game->get_money();
    game->add_experience(9);
    EXPECT_EQ(hud->get_experienceLabel()->getString(), "9 XP   " + std::to_string(money) + " ©");
    // The search is limited to the message layer and needs the exact text, so the "9 XP" line
    // cannot pass for the floating sign.
    ASSERT_NE(findLabel("XP", hud->get_messageLayer()), nullptr);
    // The tenth point pays a coin: the money sign floats too.
    game->add_experience(1);
    EXPECT_EQ(hud->get_experienceLabel()->getString(), "10 XP   " + std::to_string(money + 1) + " ©");
    kite::Label* coin = findLabel("©", hud->get_messageLayer());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getColor(), HudStyle::kGreen);
    EXPECT_EQ(findLabel("XP", hud->get_messageLayer())->getColor(), HudStyle::kRed);
    // The signs began in the same frame and live about 1.5 s: present at 1.45 s, gone at 1.55 s.
    run(1.45);
    EXPECT_NE(findLabel("©", hud->get_messageLayer()), nullptr);
    run(0.1);
    EXPECT_EQ(findLabel("©", hud->get_messageLayer()), nullptr);
    EXPECT_EQ(findLabel("XP", hud->get_messageLayer()), nullptr);
}

TEST_F(ScoreLayerHud, ExitButtonLeavesForTheTournamentOrTheClassicPage) {
    struct Case {
        int mode;
        const char* expected;
        const char* other;
    };
    // Mode 0 leads to the classic page, and modes 1 and 2 both lead to the tournament page.
    // Counting the other event as well shows that no second page is opened.
    const Case cases[] = {{0, ev::EVENT_SHOW_CLASSIC, ev::EVENT_SHOW_TOURNAMENT},
                          {1, ev::EVENT_SHOW_TOURNAMENT, ev::EVENT_SHOW_CLASSIC},
                          {2, ev::EVENT_SHOW_TOURNAMENT, ev::EVENT_SHOW_CLASSIC}};
    auto& events = kite::EventDispatcher::instance();
    for (const Case& c : cases) {
        int expected = 0, other = 0;
        void* payload = nullptr;
        auto a = events.addListener(c.expected, [&](kite::CustomEvent& e) {
            ++expected;
            payload = e.payload;
        });
        auto b = events.addListener(c.other, [&](kite::CustomEvent&) { ++other; });
        game->set_gameMode(c.mode);
        auto item = kite::MenuItem::create(kite::Size(10, 10));
        hud->menuCallbackEndGame(item.get());
        // The listeners capture this iteration's variables by reference, so they must be gone
        // before the iteration ends.
        events.removeListener(a);
        events.removeListener(b);
        EXPECT_EQ(expected, 1) << c.mode;
        EXPECT_EQ(other, 0) << c.mode;
        // The pressed item travels as the event's payload, so a listener can tell which button
        // sent it.
        EXPECT_EQ(payload, item.get()) << c.mode;
    }
}

TEST_F(ScoreLayerHud, ShowingTheNextJumpStartsOneRecording) {
    // Starts from a known false, so a true later on can come from nothing but the event.
    game->set_recording(false);
    post(ev::EVENT_SHOW_PLAYER_AND_ROUND);
    EXPECT_FALSE(game->get_recording());
    // The recording does not begin with the event itself but within the next 0.35 s, which is 21
    // frames.
    run(0.35);
    EXPECT_TRUE(game->get_recording());
}

TEST_F(ScoreLayerHud, ButtonsAndTheEnergyBarAnswerRealTouches) {
    auto& events = kite::EventDispatcher::instance();
    const kite::Size s = kite::Director::instance().getVisibleSize();
    // Touches go through the dispatcher, so the hit areas are tested along with the callbacks.
    // Start and end share one point, which makes a tap and not a drag.
    auto tapAt = [&](float x, float y) {
        events.touchBegan({x, y});
        events.touchEnded({x, y});
    };
    int classic = 0;
    void* pressed = nullptr;
    auto id = events.addListener(ev::EVENT_SHOW_CLASSIC, [&](kite::CustomEvent& e) {
        ++classic;
        pressed = e.payload;
    });

    // The energy tap area spans the whole unscaled bar width left of the drawn bar's end, and
    // three bar heights.
    int energyTaps = 0;
    auto energyId = events.addListener(ev::EVENT_ENERGY_BAR_TAP, [&](kite::CustomEvent&) { ++energyTaps; });
    kite::Sprite* bar = hud->get_energyMeter()->bar();
    const kite::Size barSize = bar->getContentSize();
    // The bar's position is its middle, so half the unscaled width leads to its right end.
    const float barEnd = bar->getPosition().x + 0.5f * barSize.width;
    const float barY = bar->getPosition().y;
    struct Tap {
        float x, y;
        int taps;
    };
    // The counts are running totals. The area reaches 1.5 bar heights to either side of the
    // middle, so 1.4 below still counts and 1.6 does not. Two points past the right end miss as
    // well, and the total stays at 2.
    const Tap taps[] = {{barEnd - 2, barY, 1},
                        {barEnd - barSize.width + 2, barY - 1.4f * barSize.height, 2},
                        {barEnd + 2, barY, 2},
                        {barEnd - 10, barY - 1.6f * barSize.height, 2}};
    for (const Tap& t : taps) {
        tapAt(t.x, t.y);
        EXPECT_EQ(energyTaps, t.taps) << t.x << ", " << t.y;
    }
    EXPECT_EQ(hud->get_energyMeter()->messageLabel()->getString(), "NO NEED FOR REFILL.");
    events.removeListener(energyId);

    // The buttons keep their distance from the right edge in shares of the height: at 480 x 320
    // this one is at x 403.2 and the exit button at 454.4, both at y 294.4.
    tapAt(s.width - 0.24f * s.height, 0.92f * s.height);
    EXPECT_TRUE(game->get_jump()->get_tutorial());
    EXPECT_NE(findLabel("CLICK OR PRESS SPACE TO START."), nullptr);

    // A tap in the middle of the screen hits no button and must not leave the game.
    tapAt(0.5f * s.width, 0.5f * s.height);
    EXPECT_EQ(classic, 0);
    tapAt(s.width - 0.08f * s.height, 0.92f * s.height);
    EXPECT_EQ(classic, 1);
    EXPECT_NE(pressed, nullptr);
    // The listener refers to local variables, so it may not outlive the test.
    events.removeListener(id);
}

TEST_F(ScoreLayerHud, TournamentJumpsNameThePlayerTheTournamentAndTheJump) {
    game->get_user()->set_nickname("ANNA");
    TournamentsManager* manager = game->get_tournamentsManager();
    rapidjson::Document doc;
    ASSERT_TRUE(JsonText::parse(R"({"id":3,"title":"Planica Cup","type":3})", doc));
    // fromJson() is dereferenced unchecked, which relies on the literal above being a complete
    // tournament.
    manager->mergeTournaments({*Tournament::fromJson(doc)});
    // One counted jump started, as the jump-start event records it.
    manager->jumpStarted();
    struct Case {
        int mode;
        const char* third;
    };
    // With one counted jump started, the next is round 2. Practice jumps have no number, so mode 1
    // ignores that count.
    for (const Case& c : {Case{1, "PRACTICE"}, Case{2, "ROUND 2 OF 3"}}) {
        SCOPED_TRACE(c.mode);
        game->set_gameMode(c.mode);
        // As after the game reset that comes before every tournament jump.
        post(ev::EVENT_HIDE_STANDINGS);
        post(ev::EVENT_SHOW_PLAYER_AND_ROUND);
        kite::Label* player = findLabel("PLAYER ANNA");
        kite::Label* title = findLabel("TOURNAMENT \"Planica Cup\"");
        kite::Label* third = findLabel(c.third);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(third, nullptr);
        EXPECT_NEAR(player->getPosition().y, 0.25 * 320, 0.01);
        EXPECT_NEAR(title->getPosition().y, 0.21 * 320, 0.01);
        // Tournament games have three lines, at 80, 67.2 and 54.4 points. Classic games use the
        // upper two.
        EXPECT_NEAR(third->getPosition().y, 0.17 * 320, 0.01);
        // No experience line outside classic games.
        run(2);
        EXPECT_EQ(hud->get_experienceLabel()->getOpacity(), 0);
    }
}
