#pragma once
#include "engine/EventDispatcher.h"
#include "online/Player.h"
#include "online/StorableAbstract.h"
#include "online/Tournament.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class User;

// The player's tournaments for the whole run: loaded from and saved to the settings store, merged
// with every list the server sends, the start and end of each counted jump recorded, finished
// results uploaded (after the jump and by a sweep until the server takes them) and standings
// asked for.
//
// Tournaments are never dropped while the manager lives, so pointers to them stay valid.
class TournamentsManager : public StorableAbstract {
public:
    /// Minimum time between two standings requests for one tournament, in seconds.
    static constexpr int kStandingsInterval = 15;

    /// Loads the stored tournaments and listens to the server's lists and the tournament jumps.
    TournamentsManager();
    virtual ~TournamentsManager();
    TournamentsManager(const TournamentsManager&) = delete;
    TournamentsManager& operator=(const TournamentsManager&) = delete;

    /// The player whose id and country go with uploads and standings requests (not owned).
    void setUser(const User* user) { _user = user; }
    void loadFromSettingsFile();
    /// Stores every tournament that ended less than seven calendar days ago and flushes the store.
    void saveToSettingsFile();
    /// {"tournaments": [...]}.
    void toJsonObject(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;

    /// With true every tournament; with false only the active and coming ones (rebuilt each call).
    const std::vector<Tournament*>& tournaments(bool showAll);
    /// Makes the listed tournament with the same id current (the last of several); otherwise
    /// nothing changes.
    void setCurrentTournament(const Tournament* tournament);
    /// The tournament that tournament jumps count for, or null.
    Tournament* currentTournament() const { return _current; }

    /// Merges a server list: new tournaments are added fresh, known ones take over the server's
    /// description; then the list is sorted and the first becomes current.
    void mergeTournaments(const std::vector<Tournament>& fresh);
    /// A counted jump began.
    void jumpStarted();
    /// The counted jump under way ended; the result is saved and uploaded.
    void jumpEnded(Result::ResultStatus status, double distance, double points, int helmetId,
                   const std::string& replay = "");
    /// The upload sweep: every tournament with pending results, one upload after the other.
    void syncResults();
    /// The text that tells the player, once, which tournaments' results the server refused for
    /// good; empty when there is nothing new to tell.
    std::string takeRefusalNotice();
    void syncResults(int index);
    /// Asks for a tournament's standings, at most every kStandingsInterval seconds per tournament.
    void updateStandings(const Tournament& tournament);

    bool isJumpUnderWay() const { return _jumpUnderWay; }
    bool isUploadInProgress() const { return _uploadInProgress; }

private:
    // Applies an answer's place, players and rows to the tournaments with its id.
    void applyAnswer(int id, int total, int place, StoredJumps stored, const std::vector<Player>& rows,
                     bool uploaded);
    // An upload the server will never take is marked and not sent again.
    void refuseIfForGood(Tournament* tournament, long code);
    /// What an upload's answer tells: refusals for good, the standings, the results taken.
    void takeUploadAnswer(Tournament* uploaded, long code, bool ok, int id, const std::vector<Player>& rows,
                          int total, int place, StoredJumps stored);
    void postStandingsUpdated(int id);

    std::vector<std::unique_ptr<Tournament>> _tournaments;
    std::vector<Tournament*> _filtered;
    Tournament* _current = nullptr;
    std::unique_ptr<Tournament> _placeholder;
    std::vector<Tournament*> _pending;
    std::map<int, int64_t> _lastStandingsRequest;
    bool _jumpUnderWay = false;
    bool _uploadInProgress = false;
    const User* _user = nullptr;
    std::vector<kite::ListenerId> _listeners;
    // Answers that arrive after the manager is gone are dropped.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
