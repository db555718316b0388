/*
 * Declares the implementation of the interface through which the menus reach the online pages,
 * news, profile form and tournaments. It has no data members, so any instance answers alike.
 */
#pragma once
#include "menus/OnlinePages.h"

// The online pages the menus show, over the game manager's tournaments and profile and the web API
// client.
class OnlineMenuPages : public OnlinePages {
public:
    // True for the pages that show can build; show ignores every other page.
    bool shows(navigationPages page) const override;
    void show(navigationPages page, PageNavigator* layer, int webPage) override;
    void showRecordBoard(PageNavigator* layer, int board, const std::string& title) override;
    void buildTournamentList(PageNavigator* layer, kite::Node* parent) override;
    void buildTournamentPanel(PageNavigator* layer, kite::Node* parent) override;
    void removeTournamentPanel(kite::Node* parent) override;
    void updateNews(PageNavigator* layer) override;
    void submitProfile(PageNavigator* layer) override;
    void openLostProfile() override;
    // Also marks the refused fields on the page, so it is not a silent check.
    bool validateProfile(PageNavigator* layer) override;
    void flashProfileField(PageNavigator* layer, int tag) override;
    void sendServiceCode(PageNavigator* layer) override;
    bool registered() const override;
    bool tournamentPending() const override;
    int tournamentId(const Tournament& tournament) const override;
    void setCurrentTournament(Tournament* tournament) override;
    // Like setCurrentTournament and syncResults, does nothing when there is no tournaments
    // manager.
    void updateStandings(const Tournament& tournament) override;
    void whatIsNew() override;
    void syncResults() override;
    // Empty when no place can be asked for, otherwise the text to hand to askPlace.
    std::optional<std::string> boardSecret() const override;
    void askPlace(int board, const std::string& secret,
                  std::function<void(const BoardAnswer&)> answered) override;
};
