#pragma once
#include "engine/ColorLayer.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/Touch.h"
#include "menus/NavigationPages.h"
#include "menus/PageNavigator.h"
#include "menus/PauseOverlay.h"
#include "menus/QuitPrompt.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Tournament;

// The menu layer over the game scene and the HUD. It shows exactly one page, rebuilt from nothing
// by that page's show operation into `_pageLayer`, or is hidden while the player jumps. It decides
// which page to show on named events, runs the slow timers (energy, share success, news, result
// sync, server poll), quits on the back key and makes the buttons every page uses. The pages reach
// it only as their navigator.
//
// While a page is shown the layer swallows every touch that no button of the page takes, so nothing
// reaches the game below. Enter or Space presses the page's main button (or its tap-to-continue).
// On the desktop Esc goes back one page as the page's exit button does, pauses on the hill and asks
// before quitting on the main page; closing the window (the quit key) saves and ends at once.
class NavigationLayer : public kite::Layer, public PageNavigator {
public:
    static constexpr int kPageLayerTag = 11;
    static constexpr int kGameLayerTag = 12;
    /// Draw order of the page background.
    static constexpr int kBackgroundOrder = 101;

    /// Builds the layer; null if its set-up fails.
    static std::shared_ptr<NavigationLayer> createLayer();
    static std::shared_ptr<NavigationLayer> create();
    ~NavigationLayer() override;

    bool init();

    void onShowNavigation(navigationPages page, bool tapFlag, bool pauseFlag) override;
    kite::Node* asNode() override { return this; }

    // Callbacks of the pages' buttons; `sender` is the pressed item (or null) and is ignored.
    /// Hides the layer and gives the screen back to the game.
    void callbackBackToGame(kite::MenuItem* sender);
    void callbackStartGame(kite::MenuItem* sender) override;
    void callbackContinueGame(kite::MenuItem* sender) override;
    void callbackMainMenu(kite::MenuItem* sender) override;
    void callbackClassic(kite::MenuItem* sender) override;
    void callbackReplay(kite::MenuItem* sender, bool final) override;
    void callbackWardrobe(kite::MenuItem* sender) override;
    void callbackStatistics(kite::MenuItem* sender) override;
    void callbackAbout(kite::MenuItem* sender) override;
    void callbackTournaments(kite::MenuItem* sender) override;
    // The splash's tap or key: the main page, or the tournament the game was opened on.
    void leaveSplash();
    void callbackService(kite::MenuItem* sender) override;
    void callbackSponsorUrl(kite::MenuItem* sender) override;
    void callbackLeaderboards(kite::MenuItem* sender, const char* leaderboardId) override;
    void callbackSecretMenu(kite::MenuItem* sender) override;
    void callbackNewJump(kite::MenuItem* sender) override;
    void callbackPractice(kite::MenuItem* sender) override;
    void callbackForReal(kite::MenuItem* sender) override;
    void callbackNrOfPlayers(kite::MenuItem* sender, int n, float x, float y);
    void callbackNrOfRounds(kite::MenuItem* sender, int n, float x, float y);
    void callbackToggleSoundSettings(kite::MenuItem* sender);
    void callbackToggleICloudSettings(kite::MenuItem* sender);
    void callbackToggleReplaySettings(kite::MenuItem* sender);

    void generatePlayersMenu(float x, float y) override;
    void generateRoundsMenu(float x, float y) override;

    /// The quit key saves the progress and ends the run; the back key goes back (see the class).
    void onKeyReleased(kite::Key key);
    /// What Esc does now: end the pause, go back one page, pause on the hill or ask to quit.
    void goBack();
    /// Freezes the game under the pause overlay; only on the hill, never during a replay.
    void pauseOnHill();
    /// Takes the pause overlay away and lets the game run on.
    void resumeFromPause();
    /// The pause's BACK TO MENU: what the HUD's exit does.
    void leavePause();
    /// Lays the shown page (and the pause) out again for the visible area now.
    void relayout();
    /// "QUIT?" over the main page.
    void askToQuit();
    /// Saves the progress and ends the run.
    void quit();
    /// The pause overlay while it is up, else null.
    PauseOverlay* get_pauseOverlay() const { return _pause.get(); }
    /// The quit question while it is up, else null.
    QuitPrompt* get_quitPrompt() const { return _quitPrompt.lock().get(); }
    /// Enter and Space go to the page's main button; the release presses it (see onKeyReleased).
    void onKeyPressed(kite::Key key);
    void setMainButton(const std::shared_ptr<kite::MenuItem>& button) override { _mainButton = button; }
    void setBackButton(const std::shared_ptr<kite::MenuItem>& button) override { _backButton = button; }
    void setReplayButton(const std::shared_ptr<kite::MenuItem>& button, bool final) override;

    // Timers.
    void tickerSec(float dt);
    void syncResults(float dt);
    void whatIsNew(float dt);

    /// Whether fresh standings (the payload, a tournament id) belong on the page now shown.
    bool standingsUpdateApplies(const void* payload) const;

    // The online pages (tournaments, profile, service, web view) and the news ticker.
    void updateTournamentList(kite::Node* parent) override;
    void updateCurrentTournamentPanel(kite::Node* parent) override;
    void removeCurrentTournamentPanel(kite::Node* parent);
    void callbackTournamentsInfo(kite::MenuItem* sender) override;
    void callbackEditProfile(kite::MenuItem* sender) override;
    void callbackMenuTournament(kite::MenuItem* sender, Tournament* tournament) override;
    void callbackNextPage(kite::MenuItem* sender) override;
    void callbackPreviousPage(kite::MenuItem* sender) override;
    void callbackToggleTournamentFilter(kite::MenuItem* sender) override;
    void callbackShowTournamentsList(kite::MenuItem* sender) override;
    void callbackShowTournamentDetails(kite::MenuItem* sender) override;
    void callbackShowTournamentUrl(kite::MenuItem* sender) override;
    void callbackSubmitSignup(kite::MenuItem* sender) override;
    void callbackLostProfile(kite::MenuItem* sender) override;
    void callbackServiceCode(kite::MenuItem* sender) override;
    /// The profile checks; true when every field passes.
    bool validateBla();
    /// The red flash over the profile field with that tag.
    void validatorAnimation(int tag);
    /// The news ticker's once-a-second step.
    void updateNews();
    void runNewNews() override;

    // Button factories; every sprite is at draw order 201 (icons 202).
    std::shared_ptr<kite::MenuItemToggle> createSoundSettingMenuItem() override;
    std::shared_ptr<kite::MenuItemToggle> createICloudSettingMenuItem();
    std::shared_ptr<kite::MenuItemToggle> createReplaySettingMenuItem();
    std::shared_ptr<kite::MenuItemSprite> createMenuItemBlue() override;
    std::shared_ptr<kite::MenuItemSprite> createMenuItemWide() override;
    std::shared_ptr<kite::MenuItemSprite> createMenuItemWideSmall(int blue) override;
    std::shared_ptr<kite::MenuItemSprite> createToggleMenuItem(bool on) override;
    std::shared_ptr<kite::MenuItemSprite> createMenuItem(kite::Node* parent, const char* frameName, float x,
                                                         float y) override;

    /// Taps on the credits page's hidden button during this showing.
    int _secretTapCount = 0;
    /// The web page the web-view page shows: 1 the tournament list, 2 the selected tournament.
    int _webPage = 1;

private:
    void listen(const char* event, std::function<void(kite::CustomEvent&)> handler);
    void registerPageListeners();
    void showPage(navigationPages page);
    std::function<void()> tapAction(navigationPages page);
    void pauseGame(bool pause);
    void closePause();
    void openPauseOverlay();
    /// Hides (true) or shows again (false) the scene's layers below this one.
    void coverLayersBelow(bool cover);
    std::shared_ptr<kite::MenuItemSprite> createButton(const char* normal, const char* pressed,
                                                       const char* disabled);
    std::shared_ptr<kite::MenuItemToggle> createSettingToggle(const char* on, const char* off, bool isOn,
                                                              std::function<void()> onToggle);

    std::vector<kite::ListenerId> _listeners;
    kite::ListenerId _touchListener = 0;
    // The layers below that a shown page hid.
    std::vector<std::weak_ptr<kite::Node>> _covered;
    // The tap-to-continue of the page shown, if it has one.
    std::function<void()> _tapAction;
    std::weak_ptr<kite::MenuItem> _mainButton;
    std::weak_ptr<kite::MenuItem> _replayButton;
    // The page's exit button, which Esc presses.
    std::weak_ptr<kite::MenuItem> _backButton;
    std::shared_ptr<PauseOverlay> _pause;
    std::weak_ptr<QuitPrompt> _quitPrompt;
    // The page last shown as asked for (the final standings are pageNextJump to the pages) and
    // whether a tap on it continues.
    navigationPages _shownPage = pageNone;
    bool _shownWithTap = false;
    bool _replayFinal = false;
    // Counts page showings and returns to the game; a key acts only on the showing it was pressed on.
    uint64_t _showing = 0;
    uint64_t _keyShowing = 0;
    bool _keyDown = false;
};
