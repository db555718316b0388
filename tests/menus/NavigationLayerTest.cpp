// The navigation layer's framework: which page a tap, a key or an event leads to, the back key,
// the toggles and the one-second ticker, all through the real scene, dispatcher and pages.
#include "MenuFixture.h"

#include "core/Jump.h"
#include "engine/Audio.h"
#include "engine/Browser.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemToggle.h"
#include "engine/Settings.h"
#include "game/GameFixture.h"
#include "game/GameManager.h"
#include "menus/SinglePageMain.h"
#include "online/Tournament.h"
#include "platform/GameEvents.h"
#include "platform/MyGameBridge.h"

namespace ev = GameEvents;

namespace {
// A spot that no page puts a button on.
constexpr kite::Vec2 kEmpty{15, 300};

// Brings up a page the way the game does, with a game under way where the page needs one.
void reach(navigationPages page, NavigationLayer& nav, GameManager& game) {
    // A page that needs a game is reached by starting one, so that its players and rounds exist
    // when it is built. The default branch asks the layer for the page directly, with no game
    // behind it.
    switch (page) {
    case pageNextJump:
        nav.callbackStartGame(nullptr);
        break;
    case pageNextGame:
        game.set_nrOfPlayers(1);
        // One player and one round make a game of a single jump, so the one onNextJump call below
        // ends it and brings up the final standings.
        game.set_nrOfRounds(1);
        nav.callbackStartGame(nullptr);
        game.onNextJump();
        break;
    case pageSplash:
        kite::EventDispatcher::instance().post(ev::EVENT_SHOW_SPLASH_SCREEN);
        break;
    case pageCredits:
        kite::EventDispatcher::instance().post(ev::EVENT_SHOW_ABOUT);
        break;
    case pageWhatsNew:
        kite::EventDispatcher::instance().post(ev::EVENT_SHOW_WHATS_NEW);
        break;
    default:
        nav.onShowNavigation(page, false, false);
        break;
    }
}

// Serves the traces and also the names of the parameterised tests, which googletest wants unique
// and made of letters, digits and underscores. A page added to those tests needs its own case
// here, because two pages named "other" would clash.
const char* name(navigationPages page) {
    switch (page) {
    case pageMain:
        return "main";
    case pageNextJump:
        return "nextJump";
    case pageNextGame:
        return "finalStandings";
    case pageCredits:
        return "credits";
    case pageStatistics:
        return "statistics";
    case pageWhatsNew:
        return "whatsNew";
    case pageSplash:
        return "splash";
    case pageClassic:
        return "classic";
    default:
        return "other";
    }
}
} // namespace

class NavigationLayerTest : public MenuFixture {};

TEST_F(NavigationLayerTest, ATapOnAnEmptyPartOfThePageContinuesOpensTheMainPageOrDoesNothing) {
    struct Case {
        navigationPages start;
        bool shownAfter;
        navigationPages pageAfter;
    };
    // Three kinds of page react: splash, credits and change list open the main page, the next-jump
    // page hands over to the game, and the final standings start the next game. The other three
    // stay. The next-jump page remains the current page even after the layer is hidden.
    const Case cases[] = {
        {pageSplash, true, pageMain},       {pageCredits, true, pageMain},
        {pageWhatsNew, true, pageMain},     {pageNextJump, false, pageNextJump},
        {pageNextGame, true, pageNextJump}, {pageMain, true, pageMain},
        {pageClassic, true, pageClassic},   {pageStatistics, true, pageStatistics},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.start));
        reach(c.start, *nav, *game);
        ASSERT_TRUE(shown());
        // Created after the page is up and anew for each case, so events posted on the way to the
        // page are not counted.
        EventLog log({ev::EVENT_TOUCH_BEGAN, ev::EVENT_HIDE_NEW_JUMP_PAGE, ev::EVENT_SHOW_PLAYER_AND_ROUND});
        tap(kEmpty.x, kEmpty.y);
        EXPECT_EQ(shown(), c.shownAfter);
        EXPECT_EQ(page(), c.pageAfter);
        // The page swallows the tap: the game below never hears of it.
        EXPECT_EQ(log.count(ev::EVENT_TOUCH_BEGAN), 0u);
        // The next-jump page is the one row that ends hidden, so both events are expected once
        // there and not at all for the other rows.
        const size_t backToGame = c.shownAfter ? 0 : 1;
        EXPECT_EQ(log.count(ev::EVENT_HIDE_NEW_JUMP_PAGE), backToGame);
        EXPECT_EQ(log.count(ev::EVENT_SHOW_PLAYER_AND_ROUND), backToGame);
    }
}

TEST_F(NavigationLayerTest, WhileHiddenTheGameGetsTheTouches) {
    reach(pageNextJump, *nav, *game);
    // The first tap only dismisses the page. The log is made after it, so the counts below belong
    // to the second tap alone, which reaches the game and starts the jump.
    tap(kEmpty.x, kEmpty.y);
    ASSERT_FALSE(shown());
    EventLog log({ev::EVENT_TOUCH_BEGAN, ev::EVENT_JUMP_START});
    tap(240, 160);
    EXPECT_EQ(log.count(ev::EVENT_TOUCH_BEGAN), 1u);
    EXPECT_EQ(log.count(ev::EVENT_JUMP_START), 1u);
}

TEST_F(NavigationLayerTest, EnterAndSpacePressThePagesMainButton) {
    struct Case {
        navigationPages start;
        kite::Key key;
        bool shownAfter;
        navigationPages pageAfter;
        const char* labelAfter;
    };
    // The splash page is tried with both keys, the others with one of them. labelAfter tells that
    // the new page was really built and not just noted as current; it is null where the layer ends
    // hidden and there is no page to search.
    const Case cases[] = {
        {pageSplash, kite::Key::Return, true, pageMain, "SINGLE & HOT SEAT"},
        {pageSplash, kite::Key::Space, true, pageMain, "SINGLE & HOT SEAT"},
        {pageMain, kite::Key::Return, true, pageClassic, "SINGLE & HOTSEAT MODE"},
        {pageClassic, kite::Key::Space, true, pageNextJump, "GET READY PLAYER 1"},
        {pageNextJump, kite::Key::Return, false, pageNextJump, nullptr},
        {pageNextGame, kite::Key::Return, true, pageNextJump, "GET READY PLAYER 1"},
        {pageCredits, kite::Key::Space, true, pageMain, "SINGLE & HOT SEAT"},
        {pageWhatsNew, kite::Key::Return, true, pageMain, "SINGLE & HOT SEAT"},
        // A page without a main button stays.
        {pageStatistics, kite::Key::Return, true, pageStatistics, "STATISTICS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.start));
        reach(c.start, *nav, *game);
        key(c.key);
        EXPECT_EQ(shown(), c.shownAfter);
        EXPECT_EQ(page(), c.pageAfter);
        if (c.labelAfter != nullptr) {
            EXPECT_NE(findLabel(c.labelAfter), nullptr);
        }
        // Leave the game idle for the next case.
        game->set_gameMode(0);
        // The jump is put back to its start with a new seed, so that a game begun in this case
        // does not run on into the next.
        game->get_jump()->jumpReset(game->drawJumpSeed());
    }
}

TEST_F(NavigationLayerTest, AKeyPressedBeforeThePageCameUpDoesNotPressItsButton) {
    // The Space press that ends a jump brings up the next page; its release must not skip it.
    reach(pageNextJump, *nav, *game);
    // Dismisses the page, so that the Space press below happens while the layer is hidden.
    key(kite::Key::Return);
    ASSERT_FALSE(shown());
    // Press and release are sent separately with the page coming up between them; the key helper
    // would deliver both to the same state. A release may press the main button only if its press
    // came while the page was up.
    kite::EventDispatcher::instance().keyPressed(kite::Key::Space);
    post(ev::EVENT_SHOW_NEXT_JUMP);
    kite::EventDispatcher::instance().keyReleased(kite::Key::Space);
    EXPECT_TRUE(shown());
    EXPECT_EQ(page(), pageNextJump);
}

// Pages are parameters here and not rows of a loop because the quit key leaves the director
// ending, so each page needs a SetUp and TearDown of its own.
class BackKeyTest : public MenuFixture, public ::testing::WithParamInterface<navigationPages> {};

TEST_P(BackKeyTest, TheQuitKeySavesTheProgressAndEndsTheRunFromAnyPage) {
    reach(GetParam(), *nav, *game);
    game->add_experience(25);
    key(kite::Key::Quit);
    EXPECT_TRUE(kite::Director::instance().isEnding());
    // Opening the data folder again makes the check read what was saved there. The fixture starts
    // with a fresh manager and a temporary folder, so the stored value is exactly the 25 added
    // above.
    kite::Settings::instance().open(dataDir);
    EXPECT_EQ(kite::Settings::instance().getInt("STORED_EXPERIENCE"), 25);
}

// The suffix comes from the page's name, so the run for pageNextGame ends in "/finalStandings".
INSTANTIATE_TEST_SUITE_P(Pages, BackKeyTest,
                         ::testing::Values(pageSplash, pageMain, pageClassic, pageNextJump, pageNextGame,
                                           pageStatistics, pageCredits, pageWhatsNew),
                         [](const auto& info) { return std::string(name(info.param)); });

TEST_F(NavigationLayerTest, TheQuitKeyInTheMiddleOfAJumpSavesAndEndsTheRun) {
    reach(pageNextJump, *nav, *game);
    tap(kEmpty.x, kEmpty.y);
    // The tap before this one closed the next-jump page; this one starts the jump.
    tap(240, 160);
    run(1);
    // Guards the premise: if the jump had not started or were already over, the rest would only
    // repeat the quit from a page.
    ASSERT_EQ(game->get_jump()->get_phase(), 1);
    game->add_experience(7);
    key(kite::Key::Quit);
    EXPECT_TRUE(kite::Director::instance().isEnding());
    kite::Settings::instance().open(dataDir);
    EXPECT_EQ(kite::Settings::instance().getInt("STORED_EXPERIENCE"), 7);
}

TEST_F(NavigationLayerTest, ARefreshDuringAJumpBringsBackOnlyTheListedPages) {
    struct Case {
        navigationPages last;
        const char* event;
        bool comesBack;
    };
    // Fresh ranks bring back the statistics page alone and updated cloud values the main page
    // alone. For every other pairing listed, the jump goes on undisturbed.
    const Case cases[] = {
        {pageStatistics, ev::EVENT_FETCHED_LEADERBOARD_RANK, true},
        {pageMain, ev::EVENT_FETCHED_LEADERBOARD_RANK, false},
        {pageNextJump, ev::EVENT_FETCHED_LEADERBOARD_RANK, false},
        {pageMain, ev::EVENT_ICLOUD_VALUES_UPDATED, true},
        {pageNextJump, ev::EVENT_ICLOUD_VALUES_UPDATED, false},
        {pageClassic, ev::EVENT_ICLOUD_VALUES_UPDATED, false},
        {pageStatistics, ev::EVENT_ICLOUD_VALUES_UPDATED, false},
        {pageNextJump, ev::EVENT_STANDINGS_UPDATED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.last)) + " " + c.event);
        nav->onShowNavigation(c.last, false, false);
        // Hides the layer but leaves the current page as it was, and a refresh decides by that
        // page whether to show itself.
        nav->callbackBackToGame(nullptr);
        // The payload is passed by address, so it has to be a variable that lives through the
        // post.
        int id = 7;
        post(c.event, &id);
        EXPECT_EQ(shown(), c.comesBack);
        // Holds in both outcomes: a refresh that stays hidden must not change which page is
        // current either.
        EXPECT_EQ(page(), c.last);
    }
}

TEST_F(NavigationLayerTest, FreshStandingsBelongOnlyToTheSelectedTournamentOnItsPage) {
    Tournament selected;
    selected.setId(7);
    struct Case {
        bool anySelected;
        int payload;
        navigationPages page;
        bool applies;
    };
    // The first row meets all conditions; each of the others breaks exactly one: another
    // tournament's id, no selection, or another page.
    const Case cases[] = {
        {true, 7, pageTournaments, true},
        {true, 8, pageTournaments, false},
        {false, 7, pageTournaments, false},
        {true, 7, pageMain, false},
    };
    for (const Case& c : cases) {
        // The state is written straight into the layer, so the decision is tested without building
        // a tournament page.
        nav->_selectedTournament = c.anySelected ? &selected : nullptr;
        nav->_currentPage = c.page;
        EXPECT_EQ(nav->standingsUpdateApplies(&c.payload), c.applies) << c.payload << " " << c.page;
    }
    EXPECT_FALSE(nav->standingsUpdateApplies(nullptr));
    // The layer outlives this function while the selected tournament is a local, so the pointer
    // has to be cleared before it dangles.
    nav->_selectedTournament = nullptr;
}

TEST_F(NavigationLayerTest, TheSoundToggleFlipsTheEffectsAndComesBackAfterTwoTaps) {
    show(pageMain);
    auto* menu = static_cast<kite::Menu*>(nav->_pageLayer->getChildByTag(SinglePageMain::kTagMenu));
    ASSERT_NE(menu, nullptr);
    kite::MenuItemToggle* toggle = nullptr;
    for (const auto& child : menu->getChildren()) {
        // Keeps the first toggle found; once it is set, later children are passed over.
        toggle = toggle != nullptr ? toggle : dynamic_cast<kite::MenuItemToggle*>(child.get());
    }
    ASSERT_NE(toggle, nullptr);
    const kite::Vec2 at = onScreen(toggle);
    // Index 0 stands for sound on and 1 for off, the reverse of what the numbers suggest.
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    tap(at.x, at.y);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_FALSE(game->get_soundEnabled());
    EXPECT_EQ(kite::Audio::instance().getEffectsVolume(), 0.0f);
    tap(at.x, at.y);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_TRUE(game->get_soundEnabled());
    EXPECT_EQ(kite::Audio::instance().getEffectsVolume(), 1.0f);
    // The page built afterwards shows the state the toggle left.
    toggle->activate();
    show(pageMain);
    // The third flip left the sound off. A newly made item has to take its index from the game's
    // setting, as it knows nothing of the old toggle.
    EXPECT_EQ(nav->createSoundSettingMenuItem()->getSelectedIndex(), 1u);
}

TEST_F(NavigationLayerTest, TheReplayToggleStartsAndStopsTheRecording) {
    auto toggle = nav->createReplaySettingMenuItem();
    // Read and not assumed, so the test holds whichever way replays are set at the start. As with
    // the sound, index 0 means on.
    const bool before = game->get_enableReplays();
    EXPECT_EQ(toggle->getSelectedIndex(), before ? 0u : 1u);
    toggle->activate();
    EXPECT_EQ(game->get_enableReplays(), !before);
    // One activation has to move three states together: the setting, the running recording and the
    // bridge's own switch. If one lagged behind, the game and the platform would disagree on
    // whether a replay is being made.
    EXPECT_EQ(game->get_recording(), !before);
    EXPECT_EQ(MyGameBridge::shared()->get_replaysEnabled(), !before);
    toggle->activate();
    EXPECT_EQ(game->get_enableReplays(), before);
    EXPECT_EQ(game->get_recording(), before);
}

TEST_F(NavigationLayerTest, AReportedShareBecomesOneEventOnTheNextSecondTick) {
    EventLog log({ev::EVENT_SHARE_SOCIAL_SUCCESS});
    // Two marks before a tick must merge into one event.
    MyGameBridge::shared()->markShareSocialSuccess();
    MyGameBridge::shared()->markShareSocialSuccess();
    run(0.5);
    EXPECT_EQ(log.count(ev::EVENT_SHARE_SOCIAL_SUCCESS), 0u);
    // Brings the time to 1.1 s, just past the first tick; at 0.5 s nothing may have been posted
    // yet.
    run(0.6);
    EXPECT_EQ(log.count(ev::EVENT_SHARE_SOCIAL_SUCCESS), 1u);
    // The tick has already taken the mark, which is why the two further seconds add no event.
    EXPECT_FALSE(MyGameBridge::shared()->takeShareSocialSuccess());
    run(2);
    EXPECT_EQ(log.count(ev::EVENT_SHARE_SOCIAL_SUCCESS), 1u);
}

TEST_F(NavigationLayerTest, TheMainPagesTournamentsButtonAndTheOnlineEventsOpenTheirPages) {
    // An unregistered player is led to the profile page first.
    show(pageMain);
    const kite::Vec2 at = onScreen(nav->_pageLayer->getChildByTag(SinglePageMain::kTagMenu)
                                       ->getChildByTag(SinglePageMain::kTagTournaments));
    tap(at.x, at.y);
    EXPECT_TRUE(shown());
    EXPECT_EQ(page(), pageEditProfile);
    struct Case {
        const char* event;
        navigationPages page;
    };
    for (const Case& c :
         {Case{ev::EVENT_SHOW_TOURNAMENT, pageEditProfile}, Case{ev::EVENT_EDIT_PROFILE, pageEditProfile},
          Case{ev::EVENT_SHOW_SERVICE, pageService},
          Case{ev::EVENT_SHOW_TOURNAMENTS_INFO, pageTournamentsInfo}}) {
        // Going back to the classic page first keeps a case from passing on the page left by the
        // one before, as two cases in a row expect the profile page.
        show(pageClassic);
        post(c.event);
        EXPECT_EQ(page(), c.page) << c.event;
    }
}

TEST_F(NavigationLayerTest, TheSponsorButtonOpensOnlyWebAddresses) {
    // The list of opened addresses is not tied to this fixture, so the checks count from its
    // present length.
    const size_t before = kite::Browser::opened().size();
    game->set_sponsorUrl("https://sponsor.example/vorlo");
    post(ev::EVENT_SHOW_SPONSOR);
    ASSERT_EQ(kite::Browser::opened().size(), before + 1);
    EXPECT_EQ(kite::Browser::opened().back(), "https://sponsor.example/vorlo");
    // An empty text, a file address, something shaped like a command-line option and a script
    // address: after all four the list must be no longer than the single web address made it.
    for (const char* url : {"", "file:///etc/passwd", "-x", "javascript:alert(1)"}) {
        game->set_sponsorUrl(url);
        post(ev::EVENT_SHOW_SPONSOR);
    }
    EXPECT_EQ(kite::Browser::opened().size(), before + 1);
}

TEST_F(NavigationLayerTest, APageHidesTheLayersItCoversUntilTheGameIsBack) {
    // Stands for a layer that something else had hidden before any page came up.
    auto hidden = kite::Layer::create();
    hidden->setVisible(false);
    scene->addChild(hidden, 50);
    show(pageMain);
    EXPECT_FALSE(gameLayer->isVisible());
    EXPECT_FALSE(hud->isVisible());
    // A second page comes up while the game layer and HUD are already hidden by the first. The
    // layer must still remember that it hid them itself, or they would stay hidden once the game
    // is back.
    show(pageClassic);
    nav->callbackStartGame(nullptr);
    tap(kEmpty.x, kEmpty.y);
    ASSERT_FALSE(shown());
    EXPECT_TRUE(gameLayer->isVisible());
    EXPECT_TRUE(hud->isVisible());
    // What another part hid stays hidden.
    EXPECT_FALSE(hidden->isVisible());
}
