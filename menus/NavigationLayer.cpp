/*
 * Runs the menu layer that lies over the game: it shows one page at a time and hands the screen
 * back to the jump. Posted events and button callbacks lead to onShowNavigation, which empties the
 * page layer, renews the touch listener and lets showPage fill in the page. callbackBackToGame is
 * the way out: it hides the layer and resumes game and sound. While no page is up, a pause overlay
 * can stand beside the layer. _showing goes up as pages, overlay and quit prompt appear, so that a
 * key pressed on one does not act on the next.
 */
#include "menus/NavigationLayer.h"

#include "core/Jump.h"
#include "engine/Audio.h"
#include "engine/Browser.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "game/DesktopPlay.h"
#include "game/GameManager.h"
#include "hud/ScoreLayer.h"
#include "menus/ChoiceRow.h"
#include "menus/MenuStyle.h"
#include "menus/OnlinePages.h"
#include "menus/ShareControls.h"
#include "menus/SinglePageClassic.h"
#include "menus/SinglePageCredits.h"
#include "menus/SinglePageMain.h"
#include "menus/SinglePageNewJump.h"
#include "menus/SinglePageSplash.h"
#include "menus/SinglePageStatistics.h"
#include "menus/SinglePageWardrobe.h"
#include "menus/SinglePageWhatsNew.h"
#include "menus/VolumePanel.h"
#include "platform/GameEvents.h"
#include "platform/MyGameBridge.h"
#include "wardrobe/PlayerHeads.h"

namespace ev = GameEvents;

namespace {
constexpr int kSecretTaps = 5;

void post(const char* name) {
    kite::EventDispatcher::instance().post(name);
}

// Idle means that there is no jump object at all, or that the jump is in phase 0. The timers that
// talk to the server ask this first.
bool jumpIsIdle() {
    const Jump* jump = GameManager::getInstance()->get_jump();
    return jump == nullptr || jump->get_phase() == 0;
}

// Sponsor addresses come from the server: only web pages are handed to the desktop's opener.
bool isWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}
} // namespace

std::shared_ptr<NavigationLayer> NavigationLayer::createLayer() {
    return create();
}

std::shared_ptr<NavigationLayer> NavigationLayer::create() {
    auto layer = std::make_shared<NavigationLayer>();
    return layer->init() ? layer : nullptr;
}

// The handlers capture this layer, so they must be gone before it is. The touch listener has its
// own field because it is replaced with each page, while those in _listeners stay for the layer's
// whole life.
NavigationLayer::~NavigationLayer() {
    kite::EventDispatcher& events = kite::EventDispatcher::instance();
    for (kite::ListenerId id : _listeners) {
        events.removeListener(id);
    }
    events.removeListener(_touchListener);
}

bool NavigationLayer::init() {
    schedule([this](float dt) { tickerSec(dt); }, "tickerSec", 1.0f);
    schedule([this](float dt) { syncResults(dt); }, "syncResults", 20.0f);
    schedule([this](float dt) { whatIsNew(dt); }, "whatIsNew", 1800.0f);

    const kite::Size size = getContentSize();
    _width = size.width;
    _height = size.height;
    // Pages measure in this unit, 8 % of the height: a height of 750 gives 60. relayout repeats
    // the same sum and has to stay in step with it.
    _unit = 0.08f * _height;
    // The page layer must exist before the listeners are registered, since their handlers empty
    // and fill it without a null check.
    _pageLayer = kite::ColorLayer::create(MenuStyle::kPageBackground);
    addChild(_pageLayer, 100, kPageLayerTag);

    kite::KeyListener keys;
    keys.onPressed = [this](kite::Key key) { onKeyPressed(key); };
    keys.onReleased = [this](kite::Key key) { onKeyReleased(key); };
    _listeners.push_back(kite::EventDispatcher::instance().addKeyListener(keys, nullptr));
    registerPageListeners();
    // Nothing is shown until the launcher asks for the splash page.
    setVisible(false);
    // This first request goes out at once and skips the jumpIsIdle test that the timer's whatIsNew
    // makes.
    if (OnlinePages* online = OnlinePages::get()) {
        online->whatIsNew();
    }
    return true;
}

// Registers at priority 1 and keeps the id for the destructor. A handler that has to run after
// these needs a higher number, as the one for EVENT_RESUME_GAME below has.
void NavigationLayer::listen(const char* event, std::function<void(kite::CustomEvent&)> handler) {
    _listeners.push_back(kite::EventDispatcher::instance().addListener(event, std::move(handler), 1));
}

void NavigationLayer::registerPageListeners() {
    // Makes a handler that opens one fixed page. The page and the tap flag are captured by value
    // because the handler outlives this method. The flag asks for an action on a tap anywhere;
    // tapAction decides whether the page has one.
    auto show = [this](navigationPages page, bool tap) {
        return [this, page, tap](kite::CustomEvent&) { onShowNavigation(page, tap, false); };
    };
    listen(ev::EVENT_SHOW_MAIN_PAGE, show(pageMain, false));
    listen(ev::EVENT_SHOW_SPLASH_SCREEN, show(pageSplash, true));
    listen(ev::EVENT_SHOW_NEXT_JUMP, show(pageNextJump, true));
    listen(ev::EVENT_SHOW_NEXT_GAME, show(pageNextGame, true));
    listen(ev::EVENT_SHOW_WARDROBE, show(pageWardrobe, false));
    listen(ev::EVENT_NEWS_UPDATED, [this](kite::CustomEvent& e) { _newsList = e.payload; });
    listen(ev::EVENT_SHOW_TOURNAMENT, [this](kite::CustomEvent&) {
        const OnlinePages* online = OnlinePages::get();
        // Without a registered profile, or without the online part, the profile page comes up in
        // place of the tournaments.
        onShowNavigation(online && online->registered() ? pageTournaments : pageEditProfile, false, false);
    });
    listen(ev::EVENT_EDIT_PROFILE, show(pageEditProfile, false));
    listen(ev::EVENT_SHOW_SPONSOR, [](kite::CustomEvent&) {
        const std::string& url = GameManager::getInstance()->get_sponsorUrl();
        if (isWebAddress(url)) {
            kite::Browser::open(url);
        }
    });
    listen(ev::EVENT_SHOW_SERVICE, show(pageService, false));
    listen(ev::EVENT_SHOW_TOURNAMENTS_INFO, show(pageTournamentsInfo, false));
    listen(ev::EVENT_SHOW_CLASSIC, show(pageClassic, false));
    listen(ev::EVENT_SHOW_ABOUT, show(pageCredits, true));
    listen(ev::EVENT_SHOW_WHATS_NEW, show(pageWhatsNew, true));
    listen(ev::EVENT_SHARE_SOCIAL_SUCCESS,
           [this](kite::CustomEvent&) { ShareControls::onShareSocialSuccess(this); });
    listen(ev::EVENT_SHOW_STATISTICS, show(pageStatistics, false));
    listen(ev::EVENT_FETCHED_LEADERBOARD_RANK, [this](kite::CustomEvent&) {
        if (_currentPage == pageStatistics) {
            onShowNavigation(pageStatistics, false, false);
        }
    });
    listen(ev::EVENT_ICLOUD_VALUES_UPDATED, [this](kite::CustomEvent&) {
        if (_currentPage == pageMain || _currentPage == pageWardrobe) {
            onShowNavigation(_currentPage, false, false);
        }
    });
    if (DesktopPlay::kEnabled) {
        // A desktop player who looks away finds the jump where he left it, until he touches again.
        auto pause = [this](kite::CustomEvent&) { pauseOnHill(); };
        listen(ev::EVENT_WINDOW_FOCUS_LOST, pause);
        listen(ev::EVENT_PAUSE_GAME, pause);
        // After the game scene layer's own resume (priority 1): the pause holds until RESUME.
        _listeners.push_back(kite::EventDispatcher::instance().addListener(
            ev::EVENT_RESUME_GAME,
            [this](kite::CustomEvent&) {
                // Something else may post the resume while the overlay is still up. Sound and game
                // are then stopped again, and only resumeFromPause lets them go on.
                if (_pause) {
                    kite::Audio::instance().pauseAll();
                    pauseGame(true);
                }
            },
            2));
    }
    listen(kite::Director::kResizedEvent, [this](kite::CustomEvent&) { relayout(); });
    listen(ev::EVENT_STANDINGS_UPDATED, [this](kite::CustomEvent& e) {
        if (standingsUpdateApplies(e.payload)) {
            updateCurrentTournamentPanel(_pageLayer.get());
        }
    });
}

// True only for standings of the tournament now selected, with its page open; a late answer for an
// earlier selection is ignored. The payload has to point to an int id. The null tests come first,
// as the comparison dereferences both pointers.
bool NavigationLayer::standingsUpdateApplies(const void* payload) const {
    const auto* id = static_cast<const int*>(payload);
    const OnlinePages* online = OnlinePages::get();
    return id != nullptr && _selectedTournament != nullptr && online != nullptr &&
           *id == online->tournamentId(*_selectedTournament) && _currentPage == pageTournaments;
}

// ---------------------------------------------------------------------------------------------
// Showing pages

void NavigationLayer::onShowNavigation(navigationPages page, bool tapFlag, bool pauseFlag) {
    // Showing a page always builds it from nothing, even if it is the one already up; the
    // listeners use this to refresh a page with new data. The pause overlay goes first, but
    // closing it does not resume the game.
    MyGameBridge::shared()->iCloudSynchronize();
    closePause();
    _secretTapCount = 0;
    _pageLayer->removeAllChildren();
    _newsNode = nullptr;

    auto background = kite::Sprite::createWithPicture("background_menu.png");
    background->setOpacity(76);
    background->setScale(0.3f * kite::Director::instance().getContentScaleFactor());
    background->setAnchorPoint({0.5f, 0});
    background->setPosition(0.5f * _width, 0);
    _pageLayer->addChild(background, kBackgroundOrder);
    setVisible(true);
    // Has an effect only when coming from the game; from page to page the layers below are covered
    // already.
    coverLayersBelow(true);

    kite::EventDispatcher& events = kite::EventDispatcher::instance();
    // The old listener is removed before the new one is added, so at most one is registered for
    // the pages at a time.
    events.removeListener(_touchListener);
    // relayout needs both values to build the same page again after a change of size.
    _shownPage = page;
    _shownWithTap = tapFlag;
    _tapAction = tapFlag ? tapAction(page) : nullptr;
    kite::TouchListener touch;
    // Touches are swallowed on pages without a tap action too, so that none reaches the game
    // underneath.
    touch.swallow = true;
    touch.onBegan = [](const kite::Touch&) { return true; };
    if (_tapAction) {
        touch.onEnded = [this](const kite::Touch&) {
            // The action replaces this listener: run a copy.
            std::function<void()> action = _tapAction;
            action();
        };
    }
    _touchListener = events.addTouchListener(touch, this);

    if (pauseFlag) {
        kite::Audio::instance().pauseAll();
        pauseGame(true);
    }
    _newsShown = false;
    // Cleared before showPage runs, so that a page can set its own buttons while it is built and
    // no key reaches those of the page before.
    _mainButton.reset();
    _replayButton.reset();
    _backButton.reset();
    // A new number makes a key press under way stale: pressed at showing 7 and released at showing
    // 8, it does nothing.
    ++_showing;
    showPage(page);
}

// Gives what a tap anywhere on the page does, or an empty function. Pages that fall to the default
// have no such action even when shown with the tap flag, so only their buttons lead on.
std::function<void()> NavigationLayer::tapAction(navigationPages page) {
    switch (page) {
    case pageNextJump:
        return [this] {
            // The game is on screen and running again before the event tells the others that the
            // page has gone.
            callbackBackToGame(nullptr);
            post(ev::EVENT_HIDE_NEW_JUMP_PAGE);
        };
    case pageCredits:
    case pageWhatsNew:
        return [this] { callbackMainMenu(nullptr); };
    case pageSplash:
        return [this] { leaveSplash(); };
    default:
        return nullptr;
    }
}

void NavigationLayer::showPage(navigationPages page) {
    switch (page) {
    case pageMain:
        SinglePageMain::show(this);
        break;
    case pageNextJump:
        SinglePageNewJump::show(this, false);
        break;
    case pageNextGame:
        SinglePageNewJump::show(this, true);
        break;
    case pageCredits:
        SinglePageCredits::show(this);
        break;
    case pageStatistics:
        SinglePageStatistics::show(this);
        break;
    case pageWhatsNew:
        SinglePageWhatsNew::show(this);
        break;
    case pageSplash:
        SinglePageSplash::show(this);
        break;
    case pageClassic:
        SinglePageClassic::show(this);
        break;
    case pageWardrobe:
        SinglePageWardrobe::show(this);
        break;
    default:
        // The online pages have no case of their own: OnlinePages is asked whether it knows the
        // value. _webPage is passed to all of them and must be set before the page is shown.
        if (OnlinePages* online = OnlinePages::get(); online && online->shows(page)) {
            online->show(page, this, _webPage);
        } else {
            // Values without a page leave the bare background.
            _currentPage = page;
        }
        break;
    }
}

// The page layer is opaque and fills the screen: the game scene and the HUD under a page need not
// be drawn (which costs more than the page itself in software).
void NavigationLayer::coverLayersBelow(bool cover) {
    // Only the layers hidden by this method are shown again, so one that was invisible for another
    // reason stays so. The references are weak, and a layer destroyed in the meantime is skipped.
    if (!cover) {
        for (const auto& weak : _covered) {
            if (auto layer = weak.lock()) {
                layer->setVisible(true);
            }
        }
        _covered.clear();
        return;
    }
    // A list that is not empty means the layers are covered already. It is kept as it is until the
    // page closes, since it is the only record of what to show again.
    if (getParent() == nullptr || !_covered.empty()) {
        return;
    }
    for (const auto& sibling : getParent()->getChildren()) {
        // Only siblings strictly below count: with this layer at draw order 10, one at 9 is hidden
        // and one at 10 stays.
        if (sibling.get() != this && sibling->getDrawOrder() < getDrawOrder() && sibling->isVisible()) {
            sibling->setVisible(false);
            _covered.push_back(sibling);
        }
    }
}

// Stops or restarts the game node alone, found by its tag beside this layer; without a parent or
// such a node nothing happens. Sound is separate, so callers pause or resume kite::Audio
// themselves.
void NavigationLayer::pauseGame(bool pause) {
    kite::Node* game = getParent() != nullptr ? getParent()->getChildByTag(kGameLayerTag) : nullptr;
    if (game == nullptr) {
        return;
    }
    pause ? game->pause() : game->resume();
}

// ---------------------------------------------------------------------------------------------
// Callbacks

void NavigationLayer::callbackBackToGame(kite::MenuItem*) {
    // Every way from a page into the game passes here. Touch listener, tap action and buttons are
    // all dropped, so neither a touch nor a key can work a page that is no longer seen.
    // _currentPage keeps its value: pauseOnHill reads pageNone as "no page so far".
    kite::EventDispatcher::instance().removeListener(_touchListener);
    _touchListener = 0;
    _tapAction = nullptr;
    _mainButton.reset();
    _replayButton.reset();
    _backButton.reset();
    ++_showing;
    setVisible(false);
    coverLayersBelow(false);
    kite::Audio::instance().resumeAll();
    pauseGame(false);
    post(ev::EVENT_SHOW_PLAYER_AND_ROUND);
}

// Keeps the button for the R key, which works only while the button exists, and remembers which
// kind of replay it starts.
void NavigationLayer::setReplayButton(const std::shared_ptr<kite::MenuItem>& button, bool final) {
    _replayButton = button;
    _replayFinal = final;
}

void NavigationLayer::callbackReplay(kite::MenuItem* sender, bool final) {
    GameManager* manager = GameManager::getInstance();
    // Tested before the page is left: with no replay, or with one already running, the page simply
    // stays up.
    if (!manager->get_hasReplay() || manager->isReplaying()) {
        return;
    }
    callbackBackToGame(sender);
    // The event name handed over depends on the page the replay was started from: the next-game
    // page if final, otherwise the next-jump page.
    manager->startReplay(final ? ev::EVENT_SHOW_NEXT_GAME : ev::EVENT_SHOW_NEXT_JUMP);
}

void NavigationLayer::callbackStartGame(kite::MenuItem* sender) {
    // The mode is set before onGameReset, so that the reset already runs in the new mode.
    GameManager::getInstance()->set_gameMode(0);
    callbackBackToGame(sender);
    GameManager::getInstance()->onGameReset();
}

void NavigationLayer::callbackContinueGame(kite::MenuItem* sender) {
    GameManager* manager = GameManager::getInstance();
    // With nothing saved the page stays up and the mode is left alone.
    if (!manager->get_hasSavedGame()) {
        return;
    }
    manager->set_gameMode(0);
    callbackBackToGame(sender);
    manager->continueSavedGame();
}

void NavigationLayer::callbackNewJump(kite::MenuItem* sender) {
    // The page is left completely before the reset, and the event then brings up the next-jump
    // page as a fresh showing.
    callbackBackToGame(sender);
    GameManager::getInstance()->onGameReset();
    post(ev::EVENT_SHOW_NEXT_JUMP);
}

void NavigationLayer::callbackPractice(kite::MenuItem* sender) {
    GameManager::getInstance()->set_gameMode(1);
    // The reset comes before the way back here and in callbackForReal, so
    // EVENT_SHOW_PLAYER_AND_ROUND goes out after it. In callbackStartGame it goes out before.
    GameManager::getInstance()->onGameReset();
    callbackBackToGame(sender);
}

void NavigationLayer::callbackForReal(kite::MenuItem* sender) {
    GameManager::getInstance()->set_gameMode(2);
    GameManager::getInstance()->onGameReset();
    callbackBackToGame(sender);
}

void NavigationLayer::callbackMainMenu(kite::MenuItem*) {
    // Posts the event instead of calling onShowNavigation: the handler from registerPageListeners
    // opens the page, and other listeners can hear of it as well. The callbacks below that only
    // post work the same way.
    post(ev::EVENT_SHOW_MAIN_PAGE);
}

// Shared by the tap on the splash page and the Back key, so both lead to the same place.
void NavigationLayer::leaveSplash() {
    // Opened on a tournament: the tournaments (or first the sign-up), else the main page.
    if (const OnlinePages* online = OnlinePages::get(); online && online->tournamentPending()) {
        post(ev::EVENT_SHOW_TOURNAMENT);
    } else {
        callbackMainMenu(nullptr);
    }
}

void NavigationLayer::callbackClassic(kite::MenuItem*) {
    post(ev::EVENT_SHOW_CLASSIC);
}

void NavigationLayer::callbackWardrobe(kite::MenuItem*) {
    post(ev::EVENT_SHOW_WARDROBE);
}

void NavigationLayer::callbackStatistics(kite::MenuItem*) {
    post(ev::EVENT_SHOW_STATISTICS);
}

void NavigationLayer::callbackAbout(kite::MenuItem*) {
    post(ev::EVENT_SHOW_ABOUT);
}

void NavigationLayer::callbackTournaments(kite::MenuItem*) {
    post(ev::EVENT_SHOW_TOURNAMENT);
}

void NavigationLayer::callbackService(kite::MenuItem*) {
    post(ev::EVENT_SHOW_SERVICE);
}

void NavigationLayer::callbackSponsorUrl(kite::MenuItem*) {
    post(ev::EVENT_SHOW_SPONSOR);
}

void NavigationLayer::callbackLeaderboards(kite::MenuItem*, const char* leaderboardId) {
    MyGameBridge::shared()->gameCenterShowLeaderboards(leaderboardId);
}

void NavigationLayer::callbackSecretMenu(kite::MenuItem*) {
    // The count goes up before the comparison, so four taps return here and the fifth unlocks.
    // onShowNavigation sets it back to 0, so taps made before and after a page change do not add
    // up.
    if (++_secretTapCount < kSecretTaps) {
        return;
    }
    GameManager* manager = GameManager::getInstance();
    manager->set_secretMenuUnlocked(true);
    manager->playSound("audio/22_fanfare_record.mp3", false, 1.0f, 0);
    post(ev::EVENT_SHOW_MAIN_PAGE);
}

// ---------------------------------------------------------------------------------------------
// Keys and timers

void NavigationLayer::onKeyPressed(kite::Key key) {
    if (key == kite::Key::Return || key == kite::Key::Space) {
        // Notes whether a page or the pause overlay was up at the press, and which showing it was.
        // onKeyReleased compares both.
        _keyDown = isVisible() || _pause != nullptr;
        _keyShowing = _showing;
    }
}

// The keys act on release, and the order of the tests matters: Back has to be checked against a
// running replay first, since further down it quits or goes back.
void NavigationLayer::onKeyReleased(kite::Key key) {
    GameManager* manager = GameManager::getInstance();
    // Esc closes a replay of the game; a record opened to watch ends with the program.
    if (key == kite::Key::Back && manager->isReplaying() && !manager->get_replayLoops()) {
        manager->endReplay();
        return;
    }
    if (key == kite::Key::R && isVisible() && _currentPage == pageNextJump && _replayButton.lock()) {
        callbackReplay(nullptr, _replayFinal);
        return;
    }
    // Where DesktopPlay is not enabled, Back leaves the program without asking. Only with it
    // enabled does Back reach goBack below.
    if (key == kite::Key::Quit || (key == kite::Key::Back && !DesktopPlay::kEnabled)) {
        quit();
        return;
    }
    if (key == kite::Key::Back) {
        goBack();
        return;
    }
    if (key != kite::Key::Return && key != kite::Key::Space) {
        return;
    }
    // Only a key pressed and released on the same showing of a page presses its button: the
    // press that ends a jump must not also skip the page it brings up.
    const bool samePage = _keyDown && _keyShowing == _showing && (isVisible() || _pause != nullptr);
    // Cleared on each release, whether or not it counts, so that one press can act once at most.
    _keyDown = false;
    if (!samePage) {
        return;
    }
    // The main button comes before the tap action. The handle is weak: if the button has been
    // destroyed, the tap action gets its turn.
    if (auto button = _mainButton.lock()) {
        button->activate();
    } else if (_tapAction) {
        // A copy is run because the action may clear or replace _tapAction, as callbackBackToGame
        // does, and would destroy itself while running.
        std::function<void()> action = _tapAction;
        action();
    }
}

void NavigationLayer::quit() {
    // Leaving must not lose what was played since the last resting point.
    GameManager::getInstance()->saveForExit();
    kite::Director::instance().end();
}

void NavigationLayer::goBack() {
    // Undoes one step at a time, topmost first. The overlay must be tested before visibility: this
    // layer is hidden during a pause, and pauseOnHill does nothing while an overlay exists, so
    // Back could never resume.
    if (_pause) {
        resumeFromPause();
    } else if (!isVisible()) {
        // No page and no overlay means the game is on screen.
        pauseOnHill();
    } else if (_quitPrompt.lock()) {
        // With the question already on screen, a second Back answers it with yes.
        quit();
    } else if (auto* panel = dynamic_cast<VolumePanel*>(_pageLayer->getChildByTag(VolumePanel::kTag))) {
        panel->dismiss();
    } else if (auto button = _backButton.lock()) {
        button->activate();
    } else if (_currentPage == pageMain) {
        askToQuit();
    } else {
        // The pages without an exit (the splash) lead on as a tap on them does.
        if (_currentPage == pageSplash) {
            leaveSplash();
        } else {
            callbackMainMenu(nullptr);
        }
    }
}

void NavigationLayer::relayout() {
    // The new size is stored first, because everything built below reads _width, _height and
    // _unit.
    const kite::Size size = kite::Director::instance().getVisibleSize();
    setContentSize(size);
    _pageLayer->setContentSize(size);
    _width = size.width;
    _height = size.height;
    _unit = 0.08f * _height;
    // The overlay alone is exchanged; game and sound stay paused throughout. closePause is not
    // needed, as openPauseOverlay sets a new main button and counts the showing.
    if (_pause) {
        _pause->removeFromParent();
        _pause.reset();
        openPauseOverlay();
    }
    // With no page up there is nothing to rebuild; the next one is built with the new size anyway.
    if (!isVisible() || _shownPage == pageNone) {
        return;
    }
    // Pages keep no state of their own: built again for the new size, they show the same.
    const bool asked = _quitPrompt.lock() != nullptr;
    onShowNavigation(_shownPage, _shownWithTap, false);
    // The rebuild emptied the page layer and took the prompt with it, which is why asked was read
    // beforehand.
    if (asked) {
        askToQuit();
    }
}

void NavigationLayer::askToQuit() {
    // One prompt at a time. The handle is weak, so it empties by itself once the prompt has been
    // taken away and destroyed.
    if (_quitPrompt.lock() || !isVisible()) {
        return;
    }
    auto prompt = QuitPrompt::create(this, [this] { quit(); });
    _pageLayer->addChild(prompt, QuitPrompt::kOrder);
    _quitPrompt = prompt;
    // Return and Space now press the prompt's quit button. The new showing makes sure that this
    // takes a fresh press.
    _mainButton = prompt->get_quitButton();
    ++_showing;
}

void NavigationLayer::pauseOnHill() {
    // Before the first page there is no game to pause; a replay is not the game.
    if (_pause || isVisible() || _currentPage == pageNone || getParent() == nullptr ||
        GameManager::getInstance()->isReplaying()) {
        return;
    }
    // Sound and game are stopped before the overlay is built; resumeFromPause starts both again.
    kite::Audio::instance().pauseAll();
    pauseGame(true);
    openPauseOverlay();
}

void NavigationLayer::openPauseOverlay() {
    _pause = PauseOverlay::create(this, {[this] { resumeFromPause(); }, [this] { leavePause(); }});
    // Added to the parent, since this layer is hidden while the game is on screen. The parent is
    // not tested here: pauseOnHill has checked it, and relayout comes here only when an overlay
    // was up.
    getParent()->addChild(_pause, PauseOverlay::kOrder);
    _mainButton = _pause->get_resumeButton();
    ++_showing;
}

void NavigationLayer::closePause() {
    if (!_pause) {
        return;
    }
    // _pause is empty before the overlay leaves its parent, so anything that looks at it from then
    // on sees no pause. The local reference keeps the overlay alive to the end of this method.
    // Game and sound stay stopped; callers decide about those.
    auto overlay = std::move(_pause);
    overlay->removeFromParent();
    _mainButton.reset();
    ++_showing;
}

void NavigationLayer::resumeFromPause() {
    if (!_pause) {
        return;
    }
    closePause();
    kite::Audio::instance().resumeAll();
    pauseGame(false);
}

void NavigationLayer::leavePause() {
    // Closes the overlay without resuming, because the jump is being given up: the HUD's end-game
    // handler takes over from here.
    closePause();
    if (ScoreLayer* hud = GameManager::getInstance()->get_scoreLayer()) {
        hud->menuCallbackEndGame(nullptr);
    }
}

// Makes no test for a jump under way, unlike the two timers below: energy, sharing and news are
// looked after during a jump too.
void NavigationLayer::tickerSec(float) {
    GameManager::getInstance()->addEnergyIfNeeded();
    // Taken and cleared in one step, so one success posts once, here on the main thread.
    MyGameBridge* bridge = MyGameBridge::shared();
    if (bridge->takeShareSocialSuccess()) {
        bridge->shareSocialSuccessfull();
    }
    updateNews();
}

// The result upload and the server poll wait while a jump is under way.
void NavigationLayer::syncResults(float) {
    OnlinePages* online = OnlinePages::get();
    // A run that falls into a jump is dropped, not queued: the next try comes one interval later.
    // The same goes for whatIsNew.
    if (jumpIsIdle() && online != nullptr) {
        online->syncResults();
    }
}

void NavigationLayer::whatIsNew(float) {
    OnlinePages* online = OnlinePages::get();
    if (jumpIsIdle() && online != nullptr) {
        online->whatIsNew();
    }
}

void NavigationLayer::updateNews() {
    if (OnlinePages* online = OnlinePages::get()) {
        online->updateNews(this);
    }
}

void NavigationLayer::runNewNews() {
    // Shows nothing itself; updateNews is called again at the next run of tickerSec.
    _newsShown = false;
}

// ---------------------------------------------------------------------------------------------
// The online pages

void NavigationLayer::updateTournamentList(kite::Node* parent) {
    // Here and in the methods below, a null OnlinePages means that there is no online part, and
    // the call does nothing.
    if (OnlinePages* online = OnlinePages::get()) {
        online->buildTournamentList(this, parent);
    }
}

void NavigationLayer::updateCurrentTournamentPanel(kite::Node* parent) {
    if (OnlinePages* online = OnlinePages::get()) {
        online->buildTournamentPanel(this, parent);
    }
}

void NavigationLayer::removeCurrentTournamentPanel(kite::Node* parent) {
    if (OnlinePages* online = OnlinePages::get()) {
        online->removeTournamentPanel(parent);
    }
}

void NavigationLayer::callbackTournamentsInfo(kite::MenuItem*) {
    post(ev::EVENT_SHOW_TOURNAMENTS_INFO);
}

void NavigationLayer::callbackEditProfile(kite::MenuItem*) {
    post(ev::EVENT_EDIT_PROFILE);
}

void NavigationLayer::callbackMenuTournament(kite::MenuItem*, Tournament* tournament) {
    OnlinePages* online = OnlinePages::get();
    // The selection is stored before list and panel are rebuilt, since both are given this layer.
    // A null tournament is allowed and only skips the standings.
    _selectedTournament = tournament;
    if (online != nullptr) {
        online->setCurrentTournament(tournament);
    }
    updateTournamentList(_pageLayer.get());
    updateCurrentTournamentPanel(_pageLayer.get());
    if (online != nullptr && tournament != nullptr) {
        // Asked for last: the panel is drawn with what is known, and EVENT_STANDINGS_UPDATED
        // redraws it if its id still matches the selection.
        online->updateStandings(*tournament);
    }
}

void NavigationLayer::callbackNextPage(kite::MenuItem*) {
    ++_tournamentPage;
    updateTournamentList(_pageLayer.get());
    updateCurrentTournamentPanel(_pageLayer.get());
}

void NavigationLayer::callbackPreviousPage(kite::MenuItem*) {
    --_tournamentPage;
    updateTournamentList(_pageLayer.get());
    updateCurrentTournamentPanel(_pageLayer.get());
}

void NavigationLayer::callbackToggleTournamentFilter(kite::MenuItem*) {
    // The other list starts at its first page with nothing selected, because the old page number
    // and selection belong to the list being left.
    _tournamentPage = 0;
    _showClosed = !_showClosed;
    _selectedTournament = nullptr;
    updateTournamentList(_pageLayer.get());
    // Tested again because building the list is handed this layer and may select a tournament;
    // only then is the panel drawn.
    if (_selectedTournament != nullptr) {
        updateCurrentTournamentPanel(_pageLayer.get());
    }
}

void NavigationLayer::callbackShowTournamentsList(kite::MenuItem*) {
    // Chooses what pageWebView shows, 1 here and 2 for the details. It has to be set first, as
    // showPage passes it on at once.
    _webPage = 1;
    onShowNavigation(pageWebView, false, false);
}

void NavigationLayer::callbackShowTournamentDetails(kite::MenuItem*) {
    _webPage = 2;
    onShowNavigation(pageWebView, false, false);
}

void NavigationLayer::callbackShowTournamentUrl(kite::MenuItem*) {
    // Opens the same address as EVENT_SHOW_SPONSOR, under the same test, and leaves the page as it
    // is.
    const std::string& url = GameManager::getInstance()->get_sponsorUrl();
    if (isWebAddress(url)) {
        kite::Browser::open(url);
    }
}

void NavigationLayer::callbackSubmitSignup(kite::MenuItem*) {
    if (OnlinePages* online = OnlinePages::get()) {
        online->submitProfile(this);
    }
}

void NavigationLayer::callbackLostProfile(kite::MenuItem*) {
    if (OnlinePages* online = OnlinePages::get()) {
        online->openLostProfile();
    }
}

void NavigationLayer::callbackServiceCode(kite::MenuItem*) {
    if (OnlinePages* online = OnlinePages::get()) {
        online->sendServiceCode(this);
    }
}

bool NavigationLayer::validateBla() {
    OnlinePages* online = OnlinePages::get();
    // Without the online part a profile counts as not valid.
    return online != nullptr && online->validateProfile(this);
}

void NavigationLayer::validatorAnimation(int tag) {
    if (OnlinePages* online = OnlinePages::get()) {
        online->flashProfileField(this, tag);
    }
}

// ---------------------------------------------------------------------------------------------
// Settings toggles

void NavigationLayer::callbackToggleSoundSettings(kite::MenuItem*) {
    GameManager* manager = GameManager::getInstance();
    manager->set_soundEnabled(!manager->get_soundEnabled());
    // Applies the setting at once by turning the effects volume fully up or to nothing; the value
    // is read back after the change.
    kite::Audio::instance().setEffectsVolume(manager->get_soundEnabled() ? 1.0f : 0.0f);
}

void NavigationLayer::callbackToggleICloudSettings(kite::MenuItem*) {
    MyGameBridge::shared()->toggleUsingICloud();
}

void NavigationLayer::callbackToggleReplaySettings(kite::MenuItem*) {
    GameManager* manager = GameManager::getInstance();
    manager->set_enableReplays(!manager->get_enableReplays());
}

std::shared_ptr<kite::MenuItemToggle> NavigationLayer::createSettingToggle(const char* on, const char* off,
                                                                           bool isOn,
                                                                           std::function<void()> onToggle) {
    // Normal and pressed look alike but need a sprite each, since a node can have only one parent.
    auto state = [](const char* frame, bool tinted) {
        auto normal = kite::Sprite::createWithFrameName(frame);
        auto pressed = kite::Sprite::createWithFrameName(frame);
        for (kite::Sprite* sprite : {normal.get(), pressed.get()}) {
            sprite->setDrawOrder(kButtonOrder);
            if (tinted) {
                sprite->setColor(MenuStyle::kIconBlue);
            }
        }
        return kite::MenuItemSprite::create(normal, pressed, nullptr);
    };
    // State 0 is "on" and tinted, state 1 is "off". The callback is not told the new state and
    // merely flips the stored setting, so picture and setting agree only if isOn is the current
    // value when the toggle is made.
    auto toggle = kite::MenuItemToggle::create({state(on, true), state(off, false)},
                                               [onToggle](kite::MenuItem*) { onToggle(); });
    toggle->setSelectedIndex(isOn ? 0 : 1);
    toggle->setScale(GameManager::getInstance()->get_uiScale());
    return toggle;
}

std::shared_ptr<kite::MenuItemToggle> NavigationLayer::createSoundSettingMenuItem() {
    return createSettingToggle("settings_sound_on.png", "settings_sound_off.png",
                               GameManager::getInstance()->get_soundEnabled(),
                               [this] { callbackToggleSoundSettings(nullptr); });
}

std::shared_ptr<kite::MenuItemToggle> NavigationLayer::createICloudSettingMenuItem() {
    return createSettingToggle("settings_icloud_on.png", "settings_icloud_off.png",
                               MyGameBridge::shared()->isUsingICloud(),
                               [this] { callbackToggleICloudSettings(nullptr); });
}

std::shared_ptr<kite::MenuItemToggle> NavigationLayer::createReplaySettingMenuItem() {
    auto item = createSettingToggle("settings_replay_on.png", "settings_replay_off.png",
                                    GameManager::getInstance()->get_enableReplays(),
                                    [this] { callbackToggleReplaySettings(nullptr); });
    // An anchor of 0.53 instead of 0.5 moves the item left by 3 % of its width: 3 points if it is
    // 100 wide.
    item->setAnchorPoint({0.53f, 0.5f});
    return item;
}

// ---------------------------------------------------------------------------------------------
// Button factories

std::shared_ptr<kite::MenuItemSprite> NavigationLayer::createButton(const char* normal, const char* pressed,
                                                                    const char* disabled) {
    auto sprite = [](const char* frame) {
        auto s = kite::Sprite::createWithFrameName(frame);
        s->setDrawOrder(kButtonOrder);
        return s;
    };
    return kite::MenuItemSprite::create(sprite(normal), sprite(pressed), sprite(disabled));
}

std::shared_ptr<kite::MenuItemSprite> NavigationLayer::createMenuItemBlue() {
    // The normal picture serves as the disabled one too, so a disabled button of this kind looks
    // the same. The wide button does likewise.
    return createButton("menu_button_blue.png", "menu_button_blue_pressed.png", "menu_button_blue.png");
}

std::shared_ptr<kite::MenuItemSprite> NavigationLayer::createMenuItemWide() {
    return createButton("menu_button_wide.png", "menu_button_wide_pressed.png", "menu_button_wide.png");
}

std::shared_ptr<kite::MenuItemSprite> NavigationLayer::createMenuItemWideSmall(int blue) {
    // Only 1 gives the blue button; any other number gives the green one.
    if (blue == 1) {
        return createButton("menu_button_wide_small_blue.png", "menu_button_wide_small_blue_pressed.png",
                            "menu_button_wide_small_blue_disabled.png");
    }
    return createButton("menu_button_wide_small_green.png", "menu_button_wide_small_green_pressed.png",
                        "menu_button_wide_small_green_disabled.png");
}

std::shared_ptr<kite::MenuItemSprite> NavigationLayer::createToggleMenuItem(bool on) {
    auto item = createButton("menu_circle_white.png", "menu_circle_white.png", "menu_circle_white.png");
    for (kite::Node* image : {item->getNormalImage(), item->getPressedImage(), item->getDisabledImage()}) {
        // The off state is fully transparent instead of being left out, so the item still takes
        // its place in the menu.
        image->setOpacity(on ? 255 : 0);
    }
    if (on) {
        item->getNormalImage()->setColor(MenuStyle::kGreen);
        item->getPressedImage()->setColor(MenuStyle::kGreen);
    }
    return item;
}

std::shared_ptr<kite::MenuItemSprite>
NavigationLayer::createMenuItem(kite::Node* parent, const char* frameName, float x, float y) {
    const float scale = GameManager::getInstance()->get_uiScale();
    auto button = createMenuItemBlue();
    button->setPosition(x, y);
    button->setScale(scale);
    auto icon = kite::Sprite::createWithFrameName(frameName);
    icon->setPosition(x, y);
    icon->setScale(scale);
    icon->setColor(MenuStyle::kIconBlue);
    // The icon goes straight to the parent, while the button is returned for the caller to add.
    // The two are not linked: whoever moves or hides the button later must do the same with the
    // icon.
    parent->addChild(icon, kIconOrder);
    return button;
}

// ---------------------------------------------------------------------------------------------
// The classic page's choice rows

void NavigationLayer::generatePlayersMenu(float x, float y) {
    static const int kChoices[] = {1, 2, 3, 4};
    // The position is captured so that a choice can rebuild the row in the same place, with the
    // number then stored in GameManager.
    ChoiceRow::build(this, kChoices, GameManager::getInstance()->get_nrOfPlayers(), x, y,
                     SinglePageClassic::kTagPlayersMenu, SinglePageClassic::kTagPlayersDigits,
                     [this, x, y](kite::MenuItem* item, int n) { callbackNrOfPlayers(item, n, x, y); });
    // Drawn with each rebuild, so that the heads follow the number of players just chosen.
    PlayerHeads::drawHeads(_pageLayer.get(), pageClassic, {_width, _height});
}

void NavigationLayer::generateRoundsMenu(float x, float y) {
    static const int kChoices[] = {1, 2, 5, 10};
    ChoiceRow::build(this, kChoices, GameManager::getInstance()->get_nrOfRounds(), x, y,
                     SinglePageClassic::kTagRoundsMenu, SinglePageClassic::kTagRoundsDigits,
                     [this, x, y](kite::MenuItem* item, int n) { callbackNrOfRounds(item, n, x, y); });
}

void NavigationLayer::callbackNrOfPlayers(kite::MenuItem*, int n, float x, float y) {
    // Stored first, because the rebuild reads it back: a tap on 3 builds the row with 3 as its
    // current choice. The arguments are copies, so they stay valid even if the rebuild destroys
    // the tapped item.
    GameManager::getInstance()->set_nrOfPlayers(n);
    generatePlayersMenu(x, y);
}

void NavigationLayer::callbackNrOfRounds(kite::MenuItem*, int n, float x, float y) {
    GameManager::getInstance()->set_nrOfRounds(n);
    generateRoundsMenu(x, y);
}
