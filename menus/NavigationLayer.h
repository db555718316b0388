#pragma once
#include "engine/ColorLayer.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "engine/Touch.h"
#include "menus/NavigationPages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Tournament;

// The menu layer over the game scene and the HUD. It shows exactly one page, rebuilt from nothing
// by that page's show operation into `_pageLayer`, or is hidden while the player jumps. It decides
// which page to show on named events, runs the slow timers (energy, share success, news, result
// sync, server poll), quits on the back key and makes the buttons every page uses.
//
// While a page is shown the layer swallows every touch that no button of the page takes, so nothing
// reaches the game below. Enter or Space presses the page's main button (or its tap-to-continue).
class NavigationLayer : public kite::Layer {
public:
    static constexpr int kPageLayerTag = 11;
    static constexpr int kGameLayerTag = 12;
    /// Draw orders of the page background and of the buttons and icons the factories make.
    static constexpr int kBackgroundOrder = 101;
    static constexpr int kButtonOrder = 201;
    static constexpr int kIconOrder = 202;

    /// Builds the layer; null if its set-up fails.
    static std::shared_ptr<NavigationLayer> createLayer();
    static std::shared_ptr<NavigationLayer> create();
    ~NavigationLayer() override;

    bool init();

    /// Empties the page layer, puts the background in and shows the page. With `tapFlag` a tap on an
    /// empty part of the page continues (new-jump page) or opens the main page (splash, credits,
    /// what's new); with `pauseFlag` the game scene and the sound effects pause.
    void onShowNavigation(navigationPages page, bool tapFlag, bool pauseFlag);

    // Callbacks of the pages' buttons; `sender` is the pressed item (or null) and is ignored.
    /// Hides the layer and gives the screen back to the game.
    void callbackBackToGame(kite::MenuItem* sender);
    /// Game mode 0, back to the game, then a new game.
    void callbackStartGame(kite::MenuItem* sender);
    void callbackMainMenu(kite::MenuItem* sender);
    void callbackClassic(kite::MenuItem* sender);
    void callbackWardrobe(kite::MenuItem* sender);
    void callbackStatistics(kite::MenuItem* sender);
    void callbackAbout(kite::MenuItem* sender);
    void callbackTournaments(kite::MenuItem* sender);
    void callbackService(kite::MenuItem* sender);
    void callbackSponsorUrl(kite::MenuItem* sender);
    /// Opens the platform's view of that leaderboard.
    void callbackLeaderboards(kite::MenuItem* sender, const char* leaderboardId);
    /// The credits page's hidden button: from the fifth tap of one showing on, every sponsor rotates.
    void callbackSecretMenu(kite::MenuItem* sender);
    /// The final standings' "NEW GAME": the same set-up again.
    void callbackNewJump(kite::MenuItem* sender);
    /// Tournament practice (mode 1) and counted jump (mode 2).
    void callbackPractice(kite::MenuItem* sender);
    void callbackForReal(kite::MenuItem* sender);
    void callbackNrOfPlayers(kite::MenuItem* sender, int n, float x, float y);
    void callbackNrOfRounds(kite::MenuItem* sender, int n, float x, float y);
    void callbackToggleSoundSettings(kite::MenuItem* sender);
    void callbackToggleICloudSettings(kite::MenuItem* sender);
    void callbackToggleReplaySettings(kite::MenuItem* sender);

    /// The classic page's choice rows of players (1 to 4) and rounds (1, 2, 5, 10) centred at x.
    void generatePlayersMenu(float x, float y);
    void generateRoundsMenu(float x, float y);

    /// The back key saves the progress and ends the run; other keys are ignored.
    void onKeyReleased(kite::Key key);
    /// Enter and Space go to the page's main button; the release presses it (see onKeyReleased).
    void onKeyPressed(kite::Key key);
    /// The button Enter and Space press on the page now shown (the page's show sets it).
    void setMainButton(const std::shared_ptr<kite::MenuItem>& button) { _mainButton = button; }

    // Timers.
    void tickerSec(float dt);
    void syncResults(float dt);
    void whatIsNew(float dt);

    /// Whether fresh standings (the payload, a tournament id) belong on the page now shown.
    bool standingsUpdateApplies(const void* payload) const;

    // The online pages (tournaments, profile, service, web view) and the news ticker.
    void updateTournamentList(kite::Node* parent);
    void updateCurrentTournamentPanel(kite::Node* parent);
    void removeCurrentTournamentPanel(kite::Node* parent);
    void callbackTournamentsInfo(kite::MenuItem* sender);
    void callbackEditProfile(kite::MenuItem* sender);
    /// Selects the tournament, makes it current and asks for its standings.
    void callbackMenuTournament(kite::MenuItem* sender, Tournament* tournament);
    void callbackNextPage(kite::MenuItem* sender);
    void callbackPreviousPage(kite::MenuItem* sender);
    void callbackToggleTournamentFilter(kite::MenuItem* sender);
    void callbackShowTournamentsList(kite::MenuItem* sender);
    void callbackShowTournamentDetails(kite::MenuItem* sender);
    /// Opens the game manager's sponsor address (the tournament's web page).
    void callbackShowTournamentUrl(kite::MenuItem* sender);
    void callbackSubmitSignup(kite::MenuItem* sender);
    void callbackLostProfile(kite::MenuItem* sender);
    void callbackServiceCode(kite::MenuItem* sender);
    /// The profile checks; true when every field passes.
    bool validateBla();
    /// The red flash over the profile field with that tag.
    void validatorAnimation(int tag);
    /// The news ticker's once-a-second step, and the end of an item's scroll.
    void updateNews();
    void runNewNews();

    // Button factories; every sprite is at draw order 201 (icons 202).
    std::shared_ptr<kite::MenuItemToggle> createSoundSettingMenuItem();
    std::shared_ptr<kite::MenuItemToggle> createICloudSettingMenuItem();
    std::shared_ptr<kite::MenuItemToggle> createReplaySettingMenuItem();
    std::shared_ptr<kite::MenuItemSprite> createMenuItemBlue();
    std::shared_ptr<kite::MenuItemSprite> createMenuItemWide();
    std::shared_ptr<kite::MenuItemSprite> createMenuItemWideSmall(int blue);
    /// A circle: filled green when on, invisible (but tappable) when off.
    std::shared_ptr<kite::MenuItemSprite> createToggleMenuItem(bool on);
    /// A blue round button at (x, y) with the icon `frameName` over it; the icon goes into `parent`.
    std::shared_ptr<kite::MenuItemSprite> createMenuItem(kite::Node* parent, const char* frameName, float x,
                                                         float y);

    // State shared with the pages.
    float _width = 0;
    float _height = 0;
    /// 0.08 of the height: how far corner buttons sit from the edges.
    float _unit = 0;
    std::shared_ptr<kite::ColorLayer> _pageLayer;
    navigationPages _currentPage = pageNone;
    navigationPages _previousPage = pageNone;
    bool _newsShown = false;
    /// The news list of the last "EVENT_NEWS_UPDATED" (owned by the web API client).
    const void* _newsList = nullptr;
    /// Taps on the credits page's hidden button during this showing.
    int _secretTapCount = 0;
    /// The tournament the tournaments page shows in its panel.
    Tournament* _selectedTournament = nullptr;
    /// The main page's node that carries the scrolling news (null on other pages).
    kite::Node* _newsNode = nullptr;
    /// The tournament list's page (five a page) and whether closed tournaments are listed.
    int _tournamentPage = 0;
    bool _showClosed = false;
    /// The web page the web-view page shows: 1 the tournament list, 2 the selected tournament.
    int _webPage = 1;

private:
    void listen(const char* event, std::function<void(kite::CustomEvent&)> handler);
    void registerPageListeners();
    void showPage(navigationPages page);
    std::function<void()> tapAction(navigationPages page);
    void pauseGame(bool pause);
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
    // Counts page showings and returns to the game; a key acts only on the showing it was pressed on.
    uint64_t _showing = 0;
    uint64_t _keyShowing = 0;
    bool _keyDown = false;
};
