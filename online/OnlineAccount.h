#pragma once
#include "game/OnlineServices.h"

#include <memory>

// The player's online side for the game manager: the profile, the tournaments it plays in and the
// record boards it reports to, each told about the profile.
class OnlineAccount : public OnlineServices {
public:
    OnlineAccount();
    ~OnlineAccount() override;

    TournamentsManager* get_tournamentsManager() const override { return tournamentsManager.get(); }
    User* get_user() const override { return user.get(); }
    RecordReporter* get_recordReporter() const override { return recordReporter.get(); }

    std::optional<uint64_t> countedJumpSeed() const override;
    std::optional<int> currentTournamentId() const override;
    std::optional<TournamentRound> currentRound() const override;
    std::vector<int> tournamentBanners() const override;
    std::string nickname() const override;
    void noteRecord(int board, int value, const std::string& replay) override;
    void save() override;
    void fillCloudProfile(ICloudValues& cloud) const override;

private:
    std::unique_ptr<TournamentsManager> tournamentsManager;
    std::unique_ptr<User> user;
    std::unique_ptr<RecordReporter> recordReporter;
};
