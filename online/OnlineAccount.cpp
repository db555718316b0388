/*
 * Owns the profile, the tournaments and the record reporter, and answers the game's questions from
 * them. The one User is handed to the other two by pointer, so it is the profile they are all told
 * about. Questions about a tournament go to the current one and have an empty answer when there is
 * none.
 */
#include "online/OnlineAccount.h"

#include "core/CountedSeed.h"
#include "online/RecordReporter.h"
#include "online/TournamentsManager.h"
#include "online/User.h"
#include "platform/ICloudValues.h"

OnlineAccount::OnlineAccount()
    : tournamentsManager(std::make_unique<TournamentsManager>()), user(std::make_unique<User>()),
      recordReporter(std::make_unique<RecordReporter>()) {
    // Linked in the body, when all three objects exist: tournamentsManager is declared, and so
    // built, before user.
    tournamentsManager->setUser(user.get());
    recordReporter->setUser(user.get());
}

// Defined here because unique_ptr needs the complete types to delete its objects, and this file
// includes them.
OnlineAccount::~OnlineAccount() = default;

std::optional<uint64_t> OnlineAccount::countedJumpSeed() const {
    // The server works the same seed out from the tournament, the jump number and the player.
    const Tournament* tournament = tournamentsManager->currentTournament();
    if (!tournament || !tournament->hasMoreJumps()) {
        return std::nullopt;
    }
    // The index is passed on raised by one, so index 0 enters the seed as jump 1. Both sides must
    // count alike, or the seeds differ.
    return CountedSeed::of(user->get_id(), tournament->id(), tournament->currentJumpIndex() + 1);
}

std::optional<int> OnlineAccount::currentTournamentId() const {
    if (const Tournament* tournament = tournamentsManager->currentTournament()) {
        return tournament->id();
    }
    return std::nullopt;
}

std::optional<OnlineServices::TournamentRound> OnlineAccount::currentRound() const {
    if (const Tournament* tournament = tournamentsManager->currentTournament()) {
        return TournamentRound{tournament->title(), tournament->currentJump(),
                               tournament->numberOfAllJumps()};
    }
    return std::nullopt;
}

std::string OnlineAccount::nickname() const {
    return user->get_nickname();
}

std::vector<int> OnlineAccount::tournamentBanners() const {
    if (const Tournament* tournament = tournamentsManager->currentTournament()) {
        return tournament->banners();
    }
    return {};
}

void OnlineAccount::noteRecord(int board, int value, const std::string& replay) {
    recordReporter->note(board, value, replay);
}

// Saves the tournaments and the profile; the record reporter is not asked to save here.
void OnlineAccount::save() {
    tournamentsManager->saveToSettingsFile();
    user->saveToSettingsFile();
}

// Writes just the profile fields of `cloud`; whatever else it holds stays as it was.
void OnlineAccount::fillCloudProfile(ICloudValues& cloud) const {
    cloud.profileId = user->get_id();
    cloud.profileFirstName = user->get_firstName();
    cloud.profileLastName = user->get_lastName();
    cloud.profileLoginStatus = user->get__signupStatus();
    cloud.profileNickname = user->get_nickname();
    cloud.profileCountry = user->get_country();
    cloud.profileEmail = user->get_email();
}
