// Esc on the desktop: back one page as the exit buttons lead, the pause on the hill (and when the
// window loses the focus) and "QUIT?" on the main page. The quit key of a closed window is in
// NavigationLayerTest.
#include "MenuFixture.h"

#include "core/Jump.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "menus/PauseOverlay.h"
#include "menus/SinglePageMain.h"
#include "menus/VolumePanel.h"
#include "menus/VolumeRows.h"
#include "platform/GameEvents.h"
#include "scene/Jumper.h"

namespace ev = GameEvents;

namespace {
constexpr kite::Vec2 kEmpty{15, 300};
} // namespace

class EscapeKeyTest : public MenuFixture {
protected:
    /// The classic page's JUMP, then the tap that leaves the first new-jump page: on the hill.
    void toTheHill() {
        show(pageClassic);
        nav->callbackStartGame(nullptr);
        ASSERT_EQ(page(), pageNextJump);
        tap(kEmpty.x, kEmpty.y);
        ASSERT_FALSE(shown());
    }

    /// From the hill: the in-run, the take-off, the flight and the landing.
    void jump() {
        tap(240, 160);
        run(5.65);
        kite::EventDispatcher::instance().touchBegan({240, 160});
        run(2);
        kite::EventDispatcher::instance().touchEnded({240, 160});
        run(8);
    }

    bool ending() const { return kite::Director::instance().isEnding(); }
};

TEST_F(EscapeKeyTest, GoesBackOnePageAsTheExitButtonDoes) {
    struct Case {
        navigationPages from;
        navigationPages opener;
        navigationPages expected;
    };
    const Case cases[] = {
        {pageClassic, pageMain, pageMain},          {pageStatistics, pageMain, pageMain},
        {pageStatistics, pageClassic, pageClassic}, {pageWardrobe, pageClassic, pageClassic},
        {pageCredits, pageMain, pageMain},          {pageWhatsNew, pageMain, pageMain},
        {pageSplash, pageMain, pageMain},           {pageNextJump, pageClassic, pageClassic},
    };
    for (const Case& c : cases) {
        show(c.opener);
        if (c.from == pageNextJump) {
            nav->callbackStartGame(nullptr);
        } else {
            show(c.from, c.from == pageSplash || c.from == pageCredits || c.from == pageWhatsNew);
        }
        ASSERT_EQ(page(), c.from);
        key(kite::Key::Back);
        EXPECT_TRUE(shown());
        EXPECT_EQ(page(), c.expected) << "from page " << c.from << " opened from " << c.opener;
        EXPECT_FALSE(ending());
    }
}

TEST_F(EscapeKeyTest, OnTheMainPageAsksBeforeQuittingAndEnterOrEscQuitsSaving) {
    for (kite::Key confirm : {kite::Key::Back, kite::Key::Return}) {
        show(pageMain);
        key(kite::Key::Back);
        ASSERT_NE(nav->get_quitPrompt(), nullptr);
        EXPECT_NE(findLabel("QUIT?"), nullptr);
        EXPECT_FALSE(ending());
        game->add_experience(3);
        key(confirm);
        EXPECT_TRUE(ending());
        kite::Settings::instance().open(dataDir);
        EXPECT_EQ(kite::Settings::instance().getInt("STORED_EXPERIENCE"), game->get_experience());
        kite::Director::instance().reset();
        kite::Director::instance().setView(kite::View::createHeadless(1152, 768));
        kite::Director::instance().runWithScene(scene);
    }
}

TEST_F(EscapeKeyTest, TheQuitQuestionGoesAwayOnStayOrATapBesideIt) {
    show(pageMain);
    key(kite::Key::Back);
    // STAY sits right of the centre, under the panel's title.
    tap(302, 130);
    EXPECT_EQ(nav->get_quitPrompt(), nullptr);
    key(kite::Key::Back);
    ASSERT_NE(nav->get_quitPrompt(), nullptr);
    // A tap beside the panel, where the main page has its wardrobe button: the page keeps it.
    tap(0.15f * w, 0.38f * h);
    EXPECT_EQ(nav->get_quitPrompt(), nullptr);
    EXPECT_EQ(page(), pageMain);
    EXPECT_FALSE(ending());
}

TEST_F(EscapeKeyTest, OnTheHillPausesTheJumpUntilResumed) {
    toTheHill();
    tap(240, 160);
    run(1);
    ASSERT_EQ(game->get_jump()->get_phase(), 1);
    const float x = game->get_jump()->get_x();
    key(kite::Key::Back);
    ASSERT_NE(nav->get_pauseOverlay(), nullptr);
    EXPECT_TRUE(gameLayer->isPaused());
    EXPECT_NE(findLabel("RESUME", scene.get()), nullptr);
    EXPECT_NE(findLabel("ESC", scene.get()), nullptr) << "the pause lists the keys";
    run(1);
    // A tap on an empty part of the pause reaches nothing below it.
    tap(0.3f * w, 0.9f * h);
    run(0.5);
    EXPECT_EQ(game->get_jump()->get_x(), x);
    EXPECT_FALSE(ending());

    // Esc again and Enter both resume; the jump goes on from where it stood.
    key(kite::Key::Back);
    EXPECT_EQ(nav->get_pauseOverlay(), nullptr);
    EXPECT_FALSE(gameLayer->isPaused());
    run(0.2);
    EXPECT_GT(game->get_jump()->get_x(), x);
    key(kite::Key::Back);
    ASSERT_NE(nav->get_pauseOverlay(), nullptr);
    key(kite::Key::Return);
    EXPECT_EQ(nav->get_pauseOverlay(), nullptr);
    EXPECT_FALSE(gameLayer->isPaused());
}

// The pause's volume rows change a tenth a tap and save it; a connected gamepad's buttons are
// listed with the keys.
TEST_F(EscapeKeyTest, ThePauseSetsTheVolumesAndListsAConnectedGamepad) {
    toTheHill();
    key(kite::Key::Back);
    ASSERT_NE(nav->get_pauseOverlay(), nullptr);
    EXPECT_EQ(findLabel("GAMEPAD", scene.get()), nullptr);
    auto* rows = static_cast<VolumeRows*>(nav->get_pauseOverlay()->getChildByTag(PauseOverlay::kTagVolumes));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->effectsText(), "100 %");
    const kite::Vec2 origin = onScreen(rows);
    auto press = [&](float dx, float dy) { tap(origin.x + dx, origin.y + dy); };
    press(VolumeRows::kMinusX, 0);
    press(VolumeRows::kMinusX, 0);
    press(VolumeRows::kMinusX, -VolumeRows::kRowGap);
    press(VolumeRows::kPlusX, -VolumeRows::kRowGap);
    press(VolumeRows::kMinusX, -VolumeRows::kRowGap);
    EXPECT_EQ(rows->effectsText(), "80 %");
    EXPECT_EQ(rows->musicText(), "90 %");
    EXPECT_FLOAT_EQ(kite::Settings::instance().getFloat("STORED_EFFECTS_VOLUME"), 0.8f);
    EXPECT_FLOAT_EQ(kite::Settings::instance().getFloat("STORED_MUSIC_VOLUME"), 0.9f);
    EXPECT_NE(nav->get_pauseOverlay(), nullptr) << "the taps did not resume";

    key(kite::Key::Back);
    kite::Application::setGamepadCount(1);
    key(kite::Key::Back);
    ASSERT_NE(nav->get_pauseOverlay(), nullptr);
    EXPECT_NE(findLabel("GAMEPAD", scene.get()), nullptr);
    EXPECT_NE(findLabel("B", scene.get()), nullptr);
    kite::Application::setGamepadCount(0);
}

// The main page's VOLUME opens the same rows over the page; Esc or a tap beside them closes them
// without asking to quit.
TEST_F(EscapeKeyTest, TheMainPagesVolumePanelSetsTheVolumesAndEscClosesIt) {
    show(pageMain);
    kite::Node* volume =
        nav->_pageLayer->getChildByTag(SinglePageMain::kTagMenu)->getChildByTag(SinglePageMain::kTagVolume);
    ASSERT_NE(volume, nullptr);
    const kite::Vec2 at = onScreen(volume);
    auto panel = [this] { return nav->_pageLayer->getChildByTag(VolumePanel::kTag); };
    for (bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc);
        tap(at.x, at.y);
        ASSERT_NE(panel(), nullptr);
        auto* rows = static_cast<VolumeRows*>(panel()->getChildByTag(VolumePanel::kTagRows));
        const kite::Vec2 origin = onScreen(rows);
        tap(origin.x + VolumeRows::kMinusX, origin.y - VolumeRows::kRowGap);
        ASSERT_NE(panel(), nullptr) << "a button of the panel keeps it up";
        if (byEsc) {
            key(kite::Key::Back);
        } else {
            tap(kEmpty.x, kEmpty.y);
        }
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(nav->get_quitPrompt(), nullptr);
        EXPECT_EQ(page(), pageMain);
    }
    EXPECT_FLOAT_EQ(game->get_volumes().get_music(), 0.8f);
    EXPECT_FLOAT_EQ(kite::Settings::instance().getFloat("STORED_MUSIC_VOLUME"), 0.8f);
}

TEST_F(EscapeKeyTest, BackToMenuLeavesForTheClassicPage) {
    toTheHill();
    key(kite::Key::Back);
    ASSERT_NE(nav->get_pauseOverlay(), nullptr);
    // BACK TO MENU under RESUME in the left column.
    tap(0.3f * w, 0.44f * h);
    EXPECT_EQ(nav->get_pauseOverlay(), nullptr);
    EXPECT_TRUE(shown());
    EXPECT_EQ(page(), pageClassic);
}

TEST_F(EscapeKeyTest, LosingTheFocusPausesOnlyOnTheHillAndComingBackDoesNotResume) {
    show(pageMain);
    post(ev::EVENT_WINDOW_FOCUS_LOST);
    EXPECT_EQ(nav->get_pauseOverlay(), nullptr) << "a page needs no pause";

    toTheHill();
    post(ev::EVENT_WINDOW_FOCUS_LOST);
    ASSERT_NE(nav->get_pauseOverlay(), nullptr);
    // Minimised and restored: the game stays paused until the player's touch.
    post(ev::EVENT_PAUSE_GAME);
    post(ev::EVENT_RESUME_GAME);
    EXPECT_TRUE(gameLayer->isPaused());
    ASSERT_NE(nav->get_pauseOverlay(), nullptr);
    tap(0.3f * w, 0.62f * h);
    EXPECT_EQ(nav->get_pauseOverlay(), nullptr);
    EXPECT_FALSE(gameLayer->isPaused());
}

TEST_F(EscapeKeyTest, DuringAReplayEscEndsTheReplayAndNothingPauses) {
    game->set_nrOfPlayers(2);
    toTheHill();
    jump();
    ASSERT_EQ(page(), pageNextJump);
    ASSERT_TRUE(game->get_hasReplay());
    nav->callbackReplay(nullptr, false);
    ASSERT_TRUE(game->isReplaying());
    post(ev::EVENT_WINDOW_FOCUS_LOST);
    EXPECT_EQ(nav->get_pauseOverlay(), nullptr);
    key(kite::Key::Back);
    EXPECT_FALSE(game->isReplaying());
    EXPECT_EQ(nav->get_pauseOverlay(), nullptr);
    EXPECT_FALSE(ending());
}

// A replay after a landing starts from the view of the jump's start, not from the landing's zoom
// (where the figure at the gate is off the screen), and the figure is on the screen; closed early,
// it gives the landed jump its own view back.
TEST_F(EscapeKeyTest, AReplayStartsFromTheViewOfTheJumpsStartAndGivesTheLiveViewBack) {
    game->set_nrOfPlayers(2);
    toTheHill();
    const float startScale = gameLayer->getScale();
    const kite::Vec2 startAt = gameLayer->getPosition();
    jump();
    ASSERT_EQ(page(), pageNextJump);
    const kite::Vec2 landedAt = gameLayer->getPosition();
    ASSERT_NE(landedAt, startAt) << "the landing zoomed in elsewhere";
    nav->callbackReplay(nullptr, false);
    ASSERT_TRUE(game->isReplaying());
    run(0.1);
    EXPECT_FLOAT_EQ(gameLayer->getScale(), startScale);
    EXPECT_FLOAT_EQ(gameLayer->getPosition().x, startAt.x);
    EXPECT_FLOAT_EQ(gameLayer->getPosition().y, startAt.y);
    const kite::Vec2 figure = gameLayer->toWorldSpace(game->get_jumper()->get_jumperSprite()->getPosition());
    EXPECT_GT(figure.x, 0);
    EXPECT_LT(figure.x, w);
    EXPECT_GT(figure.y, 0);
    EXPECT_LT(figure.y, h);

    run(2);
    key(kite::Key::Back);
    ASSERT_FALSE(game->isReplaying());
    EXPECT_FLOAT_EQ(gameLayer->getPosition().x, landedAt.x);
    EXPECT_FLOAT_EQ(gameLayer->getPosition().y, landedAt.y);
}
