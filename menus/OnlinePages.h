#pragma once
#include "menus/BoardAnswer.h"
#include "menus/NavigationPages.h"

#include <functional>
#include <optional>
#include <string>

namespace kite {
class Node;
}
class PageNavigator;
class Tournament;

// The online pages and the game server as the menus use them: the pages of the tournaments, the
// profile, the service codes, the web view and the record boards, the news ticker, and the server's
// polls. They are built above the menus; the application installs them at start-up, and without
// them the menus show the game alone.
class OnlinePages {
public:
    /// The pages the menus use from now on (not owned; null: none).
    static void install(OnlinePages* pages);
    /// The installed pages, or null.
    static OnlinePages* get();

    virtual ~OnlinePages() = default;

    /// Whether `page` is one of them (tournaments, profile, tournaments info, web view, service).
    virtual bool shows(navigationPages page) const = 0;
    /// Shows such a page; the web view shows web page `webPage`.
    virtual void show(navigationPages page, PageNavigator* layer, int webPage) = 0;
    /// The panel of a record board (a statistics slot) under that title.
    virtual void showRecordBoard(PageNavigator* layer, int board, const std::string& title) = 0;
    /// The tournaments page's list and the panel of the selected tournament, built anew in `parent`.
    virtual void buildTournamentList(PageNavigator* layer, kite::Node* parent) = 0;
    virtual void buildTournamentPanel(PageNavigator* layer, kite::Node* parent) = 0;
    virtual void removeTournamentPanel(kite::Node* parent) = 0;
    /// The news ticker, when news came.
    virtual void updateNews(PageNavigator* layer) = 0;
    // The profile page's form and the service page's code.
    virtual void submitProfile(PageNavigator* layer) = 0;
    virtual void openLostProfile() = 0;
    virtual bool validateProfile(PageNavigator* layer) = 0;
    virtual void flashProfileField(PageNavigator* layer, int tag) = 0;
    virtual void sendServiceCode(PageNavigator* layer) = 0;

    /// Whether the player has signed up, which the tournaments need.
    virtual bool registered() const = 0;
    /// Whether the game was opened on a tournament that is still to be shown.
    virtual bool tournamentPending() const = 0;
    virtual int tournamentId(const Tournament& tournament) const = 0;
    /// The tournament the next counted jumps are played in (null: none).
    virtual void setCurrentTournament(Tournament* tournament) = 0;
    /// Asks the server for the tournament's standings.
    virtual void updateStandings(const Tournament& tournament) = 0;

    /// Asks the server for its news, banners and tournaments.
    virtual void whatIsNew() = 0;
    /// Uploads the results that wait.
    virtual void syncResults() = 0;
    /// The secret the record boards know the player by, when signed up and a server is set.
    virtual std::optional<std::string> boardSecret() const = 0;
    /// Asks a record board for the player's place.
    virtual void askPlace(int board, const std::string& secret,
                          std::function<void(const BoardAnswer&)> answered) = 0;
};
