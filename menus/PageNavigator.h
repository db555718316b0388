#pragma once
#include "engine/ColorLayer.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"
#include "menus/NavigationPages.h"

#include <memory>

class Tournament;

// What a page sees of the menu layer that shows it: the page layer it builds into with the state
// the pages share, the buttons every page uses, and the calls its buttons make to leave or change
// the page. Pages depend on this alone, never on the layer, which knows every page.
class PageNavigator {
public:
    /// Draw orders of the buttons and of the icons over them that the factories make.
    static constexpr int kButtonOrder = 201;
    static constexpr int kIconOrder = 202;

    virtual ~PageNavigator() = default;

    /// Empties the page layer, puts the background in and shows the page. With `tapFlag` a tap on an
    /// empty part of the page continues (new-jump page) or opens the main page (splash, credits,
    /// what's new); with `pauseFlag` the game scene and the sound effects pause.
    virtual void onShowNavigation(navigationPages page, bool tapFlag, bool pauseFlag) = 0;
    /// The navigator's own node in the scene. What must outlast a page change goes on it, and an
    /// answer that arrives later holds it weakly to know whether the navigator is still there.
    virtual kite::Node* asNode() = 0;
    /// The button Enter and Space press on the page now shown (the page's show sets it).
    virtual void setMainButton(const std::shared_ptr<kite::MenuItem>& button) = 0;
    /// The page's way back, which Esc (and the phone's back key) presses.
    virtual void setBackButton(const std::shared_ptr<kite::MenuItem>& button) = 0;
    /// The page's REPLAY button, which the R key presses too.
    virtual void setReplayButton(const std::shared_ptr<kite::MenuItem>& button, bool final) = 0;

    // Callbacks of the pages' buttons; `sender` is the pressed item (or null) and is ignored.
    /// Game mode 0, back to the game, then a new game.
    virtual void callbackStartGame(kite::MenuItem* sender) = 0;
    /// The classic page's "CONTINUE THE GAME": the game under way at its turn.
    virtual void callbackContinueGame(kite::MenuItem* sender) = 0;
    /// The final standings' "NEW GAME": the same set-up again.
    virtual void callbackNewJump(kite::MenuItem* sender) = 0;
    /// Tournament practice (mode 1) and counted jump (mode 2).
    virtual void callbackPractice(kite::MenuItem* sender) = 0;
    virtual void callbackForReal(kite::MenuItem* sender) = 0;
    virtual void callbackMainMenu(kite::MenuItem* sender) = 0;
    virtual void callbackClassic(kite::MenuItem* sender) = 0;
    /// The last jump again over the hill; the new-jump page (or, `final`, the final standings)
    /// comes back when the replay ends.
    virtual void callbackReplay(kite::MenuItem* sender, bool final) = 0;
    virtual void callbackWardrobe(kite::MenuItem* sender) = 0;
    virtual void callbackStatistics(kite::MenuItem* sender) = 0;
    virtual void callbackAbout(kite::MenuItem* sender) = 0;
    virtual void callbackTournaments(kite::MenuItem* sender) = 0;
    virtual void callbackService(kite::MenuItem* sender) = 0;
    virtual void callbackSponsorUrl(kite::MenuItem* sender) = 0;
    /// Opens the platform's view of that leaderboard.
    virtual void callbackLeaderboards(kite::MenuItem* sender, const char* leaderboardId) = 0;
    /// The credits page's hidden button: from the fifth tap of one showing on, every sponsor rotates.
    virtual void callbackSecretMenu(kite::MenuItem* sender) = 0;

    /// The classic page's choice rows of players (1 to 4) and rounds (1, 2, 5, 10) centred at x.
    virtual void generatePlayersMenu(float x, float y) = 0;
    virtual void generateRoundsMenu(float x, float y) = 0;

    // The online pages (tournaments, profile, service, web view) and the news ticker.
    virtual void updateTournamentList(kite::Node* parent) = 0;
    virtual void updateCurrentTournamentPanel(kite::Node* parent) = 0;
    virtual void callbackTournamentsInfo(kite::MenuItem* sender) = 0;
    virtual void callbackEditProfile(kite::MenuItem* sender) = 0;
    /// Selects the tournament, makes it current and asks for its standings.
    virtual void callbackMenuTournament(kite::MenuItem* sender, Tournament* tournament) = 0;
    virtual void callbackNextPage(kite::MenuItem* sender) = 0;
    virtual void callbackPreviousPage(kite::MenuItem* sender) = 0;
    virtual void callbackToggleTournamentFilter(kite::MenuItem* sender) = 0;
    virtual void callbackShowTournamentsList(kite::MenuItem* sender) = 0;
    virtual void callbackShowTournamentDetails(kite::MenuItem* sender) = 0;
    /// Opens the game manager's sponsor address (the tournament's web page).
    virtual void callbackShowTournamentUrl(kite::MenuItem* sender) = 0;
    virtual void callbackSubmitSignup(kite::MenuItem* sender) = 0;
    virtual void callbackLostProfile(kite::MenuItem* sender) = 0;
    virtual void callbackServiceCode(kite::MenuItem* sender) = 0;
    /// The end of a news item's scroll: the next one may start.
    virtual void runNewNews() = 0;

    // Button factories; every sprite is at draw order kButtonOrder (icons kIconOrder).
    virtual std::shared_ptr<kite::MenuItemToggle> createSoundSettingMenuItem() = 0;
    virtual std::shared_ptr<kite::MenuItemSprite> createMenuItemBlue() = 0;
    virtual std::shared_ptr<kite::MenuItemSprite> createMenuItemWide() = 0;
    virtual std::shared_ptr<kite::MenuItemSprite> createMenuItemWideSmall(int blue) = 0;
    /// A circle: filled green when on, invisible (but tappable) when off.
    virtual std::shared_ptr<kite::MenuItemSprite> createToggleMenuItem(bool on) = 0;
    /// A blue round button at (x, y) with the icon `frameName` over it; the icon goes into `parent`.
    virtual std::shared_ptr<kite::MenuItemSprite> createMenuItem(kite::Node* parent, const char* frameName,
                                                                 float x, float y) = 0;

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
    /// The tournament the tournaments page shows in its panel.
    Tournament* _selectedTournament = nullptr;
    /// The main page's node that carries the scrolling news (null on other pages).
    kite::Node* _newsNode = nullptr;
    /// The tournament list's page (five a page) and whether closed tournaments are listed.
    int _tournamentPage = 0;
    bool _showClosed = false;
};
