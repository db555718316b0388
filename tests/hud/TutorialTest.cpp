/*
 * Drives the tutorial of the HUD through posted events and checks the labels in its message layer,
 * their opacity and when they are removed. A test posts a step, looks a label up by text or tag
 * and lets time pass with run(), so an expectation holds at the sum of the runs since the post.
 * Step four depends on the phase of the jump, which the tests set by hand beforehand. The later
 * tests cover the arrow with its angle hint and the help button.
 */
#include "HudFixture.h"

#include "core/Jump.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "game/GameManager.h"
#include "hud/HudStyle.h"
#include "hud/TutorialController.h"
#include "platform/GameEvents.h"
#include "scene/Jumper.h"

#include <gtest/gtest.h>

namespace ev = GameEvents;
using TC = TutorialController;

// Looks nodes up by tag in the message layer. A line counts as shown while it is a child there,
// even at opacity 0, so a false result means it was removed and not just faded.
class TutorialHud : public HudFixture {
protected:
    kite::Node* tagged(int tag) const { return hud->get_messageLayer()->getChildByTag(tag); }
    bool shown(int tag) const { return tagged(tag) != nullptr; }
    kite::Label* hint() const { return dynamic_cast<kite::Label*>(tagged(TC::kTagAngleHint)); }
};

TEST_F(TutorialHud, StepsReplaceOneAnotherInTheOrderOfAJump) {
    post(ev::EVENT_SHOW_TUTORIAL_1);
    kite::Label* start = findLabel("CLICK OR PRESS SPACE TO START.");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getTag(), TC::kTagStart);
    EXPECT_EQ(start->getColor(), HudStyle::kRed);
    EXPECT_EQ(start->getOpacity(), 0);
    run(0.75);
    EXPECT_EQ(start->getOpacity(), 255);

    post(ev::EVENT_SHOW_TUTORIAL_2);
    ASSERT_NE(findLabel("WAIT FOR END OF RAMP THEN CLICK OR SPACE & HOLD TO JUMP ..."), nullptr);
    run(0.25);
    EXPECT_FALSE(shown(TC::kTagStart));
    EXPECT_TRUE(shown(TC::kTagRamp));

    post(ev::EVENT_SHOW_TUTORIAL_3);
    ASSERT_NE(findLabel("HOLD THE BUTTON OR SPACE !"), nullptr);
    ASSERT_NE(hint(), nullptr);
    EXPECT_EQ(hint()->getString(), "");
    // The ramp line waits 0.5 s before it fades.
    run(0.6);
    // At 0.6 s the line is still there; at 0.75 s it is gone, so the fade after the wait takes at
    // most 0.25 s.
    EXPECT_TRUE(shown(TC::kTagRamp));
    run(0.15);
    EXPECT_FALSE(shown(TC::kTagRamp));

    // Step four adds the release line in phase 2; in phase 1 the lookup below would give null.
    game->get_jump()->set_phase(2);
    post(ev::EVENT_SHOW_TUTORIAL_4);
    kite::Label* release = findLabel("RELEASE TO LAND!");
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->getOpacity(), 255);
    run(0.25);
    EXPECT_FALSE(shown(TC::kTagHold));
    EXPECT_TRUE(shown(TC::kTagRelease));

    post(ev::EVENT_SHOW_TUTORIAL_5);
    EXPECT_EQ(hud->get_distanceLabel()->getOpacity(), 255);
    run(0.25);
    EXPECT_FALSE(shown(TC::kTagRelease));
    EXPECT_FALSE(shown(TC::kTagAngleHint));
    kite::Node* practice = tagged(TC::kTagPractice);
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(practice->getOpacity(), 0);
    // The practice line is still transparent 0.25 s after step five, opaque at 6.35 s and removed
    // by 9.55 s.
    run(6.1);
    EXPECT_EQ(practice->getOpacity(), 255);
    run(3.2);
    EXPECT_FALSE(shown(TC::kTagPractice));
}

TEST_F(TutorialHud, StepFourOutsideTheFlightOnlyRemovesTheHoldLine) {
    // Step three has to come first: it creates the hold line that step four removes and the hint
    // that stays.
    post(ev::EVENT_SHOW_TUTORIAL_3);
    game->get_jump()->set_phase(1);
    post(ev::EVENT_SHOW_TUTORIAL_4);
    EXPECT_EQ(findLabel("RELEASE TO LAND!"), nullptr);
    run(0.25);
    EXPECT_FALSE(shown(TC::kTagHold));
    EXPECT_TRUE(shown(TC::kTagAngleHint));
}

TEST_F(TutorialHud, HideFadesHoldHintAndReleaseButNotThePracticeLine) {
    post(ev::EVENT_SHOW_TUTORIAL_3);
    game->get_jump()->set_phase(2);
    post(ev::EVENT_SHOW_TUTORIAL_4);
    post(ev::EVENT_SHOW_TUTORIAL_5);
    post(ev::EVENT_HIDE_TUTORIAL);
    // No time passes between the posts, so the fades begun by step four, step five and the hide
    // event overlap, and 0.25 s must be enough for them together.
    run(0.25);
    for (int tag : {TC::kTagHold, TC::kTagAngleHint, TC::kTagRelease}) {
        EXPECT_FALSE(shown(tag)) << tag;
    }
    EXPECT_TRUE(shown(TC::kTagPractice));
}

TEST_F(TutorialHud, CountdownDigitsShowAtTheirSecondsAndTheCountdownSounds) {
    kite::Audio::instance().clearPlayLog();
    post(ev::EVENT_SHOW_TUTORIAL_2);
    bool played = false;
    for (const kite::PlayRecord& r : kite::Audio::instance().playLog()) {
        played = played || (r.file == "audio/22_tutorial_countdown.m4a" && !r.loop && r.gain == 1.0f);
    }
    EXPECT_TRUE(played);
    struct Digit {
        const char* text;
        double start;
    };
    const Digit digits[] = {{"3", 2.3}, {"2", 3.3}, {"1", 4.3}};
    double now = 0;
    for (const Digit& d : digits) {
        kite::Label* label = findLabel(d.text);
        ASSERT_NE(label, nullptr) << d.text;
        EXPECT_NEAR(label->getPosition().y, 0.85 * 320, 0.01);
        // The variable now holds the time since step two. For "3" the runs stop at 2.25 s (opacity
        // 0), 2.6 s (nearly opaque) and 2.95 s (removed); for "2" the first run is then 3.3 - 0.05
        // - 2.95 = 0.3 s.
        run(d.start - 0.05 - now);
        EXPECT_EQ(label->getOpacity(), 0) << d.text;
        run(0.35);
        EXPECT_GT(label->getOpacity(), 200) << d.text;
        run(0.35);
        EXPECT_EQ(findLabel(d.text), nullptr) << d.text;
        now = d.start + 0.65;
    }
}

TEST_F(TutorialHud, ArrowAndHintFollowTheFlightAngle) {
    post(ev::EVENT_SHOW_TUTORIAL_3);
    kite::Sprite* jumper = game->get_jumper()->get_jumperSprite();
    ASSERT_NE(jumper, nullptr);
    jumper->setPosition(100, 150);
    kite::Sprite* arrow = hud->get_tutorialArrow();
    struct Case {
        float angle;
        bool visible;
        float scaleY;
        float rotation;
        const char* text;
        kite::Vec2 anchor;
    };
    // The rows fit a target of 15 degrees with 3 to spare on either side, 12 and 18 included.
    // Outside that the arrow's length is the error divided by 3: 18.5 gives 3.5 / 3, 3 gives 12 /
    // 3 = 4, and 40 would give 25 / 3 but stops at 4.
    const Case cases[] = {
        {18.5f, true, 3.5f / 3, 0, "MOVE UP OR PRESS UP TO\nCORRECT ANGLE.", {0.5f, 1.6f}},
        {18.0f, false, 0, 0, "PERFECT ANGLE !", {0.5f, 0.5f}},
        {12.0f, false, 0, 0, "PERFECT ANGLE !", {0.5f, 0.5f}},
        {3.0f, true, 4, 180, "MOVE DOWN OR PRESS DOWN TO\nCORRECT ANGLE.", {0.5f, -0.6f}},
        {40.0f, true, 4, 0, "MOVE UP OR PRESS UP TO\nCORRECT ANGLE.", {0.5f, 1.6f}},
    };
    for (const Case& c : cases) {
        game->get_jump()->set_flightAngle(c.angle);
        hud->updateTutorialArrow();
        EXPECT_EQ(arrow->isVisible(), c.visible) << c.angle;
        if (c.visible) {
            EXPECT_NEAR(arrow->getScaleY(), c.scaleY, 1e-4) << c.angle;
            EXPECT_EQ(arrow->getRotation(), c.rotation) << c.angle;
        }
        EXPECT_EQ(hint()->getString(), c.text) << c.angle;
        EXPECT_EQ(hint()->getAnchorPoint(), c.anchor) << c.angle;
        const float h = kite::Director::instance().getVisibleSize().height;
        EXPECT_EQ(arrow->getPosition(), kite::Vec2(100 + h / 3, 150)) << c.angle;
        EXPECT_EQ(hint()->getPosition(), arrow->getPosition()) << c.angle;
    }
    hud->hideTutorialArrow();
    EXPECT_FALSE(arrow->isVisible());
}

TEST_F(TutorialHud, FirstGameStartsTheTutorialAndHidesHelp) {
    game->set_firstGame(true);
    post(ev::EVENT_SHOW_PLAYER_AND_ROUND);
    EXPECT_TRUE(game->get_jump()->get_tutorial());
    EXPECT_NE(findLabel("CLICK OR PRESS SPACE TO START."), nullptr);
    kite::Node* help = hud->getChildByTag(ScoreLayer::kTagMenu)->getChildByTag(ScoreLayer::kTagHelpButton);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(hud->getChildByTag(ScoreLayer::kTagHelpIcon)->isVisible());
}

TEST_F(TutorialHud, HelpButtonRestartsTheTutorialOnALaterGame) {
    game->set_firstGame(false);
    post(ev::EVENT_SHOW_PLAYER_AND_ROUND);
    EXPECT_FALSE(game->get_jump()->get_tutorial());
    EXPECT_EQ(findLabel("CLICK OR PRESS SPACE TO START."), nullptr);
    kite::Node* help = hud->getChildByTag(ScoreLayer::kTagMenu)->getChildByTag(ScoreLayer::kTagHelpButton);
    ASSERT_TRUE(help->isVisible());
    // Called directly with a null sender in place of a click on the menu item; help is hidden
    // again as the tutorial starts.
    hud->menuCallbackTutorial(nullptr);
    EXPECT_TRUE(game->get_jump()->get_tutorial());
    EXPECT_NE(findLabel("CLICK OR PRESS SPACE TO START."), nullptr);
    EXPECT_FALSE(help->isVisible());
    // Starting the jump hides help; the next jump shows it again.
    post(ev::EVENT_SHOW_PLAYER_AND_ROUND);
    EXPECT_TRUE(help->isVisible());
    post(ev::EVENT_JUMP_START);
    EXPECT_FALSE(help->isVisible());
}
