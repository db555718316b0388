/*
 * Passes each request of the menus about online matters to the class that does the work: the page
 * builders, the news ticker, the profile form, the tournaments manager or the web client. The
 * class keeps no state of its own. Where a call needs the game manager's user or tournaments
 * manager, a null one makes it do nothing or give a negative or empty answer.
 */
#include "online/OnlineMenuPages.h"

#include "engine/Node.h"
#include "game/GameManager.h"
#include "online/NewsTicker.h"
#include "online/ProfileForm.h"
#include "online/RecordBoardPanel.h"
#include "online/ServerConfig.h"
#include "online/SinglePageEditProfile.h"
#include "online/SinglePageService.h"
#include "online/SinglePageTournaments.h"
#include "online/SinglePageTournamentsInfo.h"
#include "online/SinglePageWebView.h"
#include "online/StartTournament.h"
#include "online/Tournament.h"
#include "online/TournamentList.h"
#include "online/TournamentPanel.h"
#include "online/TournamentsManager.h"
#include "online/User.h"
#include "online/WebApiBrain.h"

// This list and the switch in show must name the same pages: a page listed here without a case
// there would be claimed but never built.
bool OnlineMenuPages::shows(navigationPages page) const {
    return page == pageTournaments || page == pageEditProfile || page == pageTournamentsInfo ||
           page == pageWebView || page == pageService;
}

void OnlineMenuPages::show(navigationPages page, PageNavigator* layer, int webPage) {
    switch (page) {
    case pageTournaments:
        SinglePageTournaments::show(layer);
        break;
    case pageEditProfile:
        SinglePageEditProfile::show(layer);
        break;
    case pageTournamentsInfo:
        SinglePageTournamentsInfo::show(layer);
        break;
    case pageWebView:
        // The one case that reads webPage; for the other pages its value does not matter.
        SinglePageWebView::show(layer, webPage);
        break;
    case pageService:
        SinglePageService::show(layer);
        break;
    default:
        break;
    }
}

void OnlineMenuPages::showRecordBoard(PageNavigator* layer, int board, const std::string& title) {
    RecordBoardPanel::show(layer, board, title);
}

void OnlineMenuPages::buildTournamentList(PageNavigator* layer, kite::Node* parent) {
    TournamentList::build(layer, parent);
}

void OnlineMenuPages::buildTournamentPanel(PageNavigator* layer, kite::Node* parent) {
    TournamentPanel::build(layer, parent);
}

// Finds the panel by its tag alone, so no reference to it has to be kept. The parent must not be
// null.
void OnlineMenuPages::removeTournamentPanel(kite::Node* parent) {
    parent->removeChildByTag(TournamentPanel::kTag);
}

// May be called again and again: the ticker returns at once while an item is still marked as
// shown.
void OnlineMenuPages::updateNews(PageNavigator* layer) {
    NewsTicker::update(layer);
}

// The form validates its fields itself before sending, so validateProfile need not be called
// first.
void OnlineMenuPages::submitProfile(PageNavigator* layer) {
    ProfileForm::submit(layer);
}

void OnlineMenuPages::openLostProfile() {
    ProfileForm::openLostProfile();
}

// More than a question: each refused field flashes and a notification is raised.
bool OnlineMenuPages::validateProfile(PageNavigator* layer) {
    return ProfileForm::validate(layer);
}

void OnlineMenuPages::flashProfileField(PageNavigator* layer, int tag) {
    ProfileForm::flash(layer, tag);
}

void OnlineMenuPages::sendServiceCode(PageNavigator* layer) {
    SinglePageService::sendCode(layer);
}

bool OnlineMenuPages::registered() const {
    const User* user = GameManager::getInstance()->get_user();
    return user != nullptr && user->isRegistered();
}

// Tells only that a start is pending, not which one.
bool OnlineMenuPages::tournamentPending() const {
    return StartTournament::pending().has_value();
}

int OnlineMenuPages::tournamentId(const Tournament& tournament) const {
    return tournament.id();
}

// The pointer goes on as it is, null included; nothing here takes ownership of it.
void OnlineMenuPages::setCurrentTournament(Tournament* tournament) {
    if (TournamentsManager* manager = GameManager::getInstance()->get_tournamentsManager()) {
        manager->setCurrentTournament(tournament);
    }
}

void OnlineMenuPages::updateStandings(const Tournament& tournament) {
    if (TournamentsManager* manager = GameManager::getInstance()->get_tournamentsManager()) {
        manager->updateStandings(tournament);
    }
}

void OnlineMenuPages::whatIsNew() {
    WebApiBrain::getInstance()->whatIsNew(true, nullptr);
}

void OnlineMenuPages::syncResults() {
    if (TournamentsManager* manager = GameManager::getInstance()->get_tournamentsManager()) {
        manager->syncResults();
    }
}

// The secret is the profile's id, given only to a registered player and when a server address is
// set. The null test has to stay first, as the next one dereferences the user.
std::optional<std::string> OnlineMenuPages::boardSecret() const {
    const User* user = GameManager::getInstance()->get_user();
    if (user == nullptr || !user->isRegistered() || ServerConfig::baseUrl().empty()) {
        return std::nullopt;
    }
    return user->get_id();
}

// Does not repeat the tests of boardSecret, so the caller should send a request only after getting
// a secret there.
void OnlineMenuPages::askPlace(int board, const std::string& secret,
                               std::function<void(const BoardAnswer&)> answered) {
    WebApiBrain::getInstance()->leaderboard(board, secret, std::move(answered));
}
