#pragma once
#include "online/DateTime.h"
#include "online/Player.h"
#include "online/Result.h"
#include "online/StorableAbstract.h"
#include "online/StoredJumps.h"

#include <optional>
#include <string>
#include <vector>

class User;

/// A tournament's kind; its value is the number of jumps a player has.
using TournamentType = int;

// An online tournament: a time window with a fixed number of jumps, the player's results of
// those jumps and the standings last received.
//
// The results always cover every jump index from 0 to the number of jumps - 1 (and the current
// jump), so the index of a started jump always names a result.
class Tournament : public StorableAbstract {
public:
    enum Status { STATUS_CLOSED = 0, STATUS_ACTIVE = 1, STATUS_SOON = 2, STATUS_EDGE = -1 };
    /// More jumps than this is not a tournament the game can hold: such a record is refused.
    static constexpr int kMaxJumps = 1000;

    /// The placeholder shown when no real tournament is known: no jumps, type 1, now to now.
    Tournament();
    /// Reads the JSON form; empty when the record is refused: a start or end that is not a
    /// time the calendar can hold, or more than kMaxJumps jumps.
    static std::optional<Tournament> fromJson(const rapidjson::Value& json);
    /// Takes over what the server describes (id, type, texts, dates, sort, standings, banners)
    /// with fresh results and no jump started, place -99 and 0 players.
    Tournament(const Tournament& other);
    Tournament(Tournament&&) noexcept = default;
    Tournament& operator=(Tournament&&) noexcept = default;
    Tournament& operator=(const Tournament&) = delete;
    virtual ~Tournament() = default;

    /// Writes the JSON form, members in the stored order.
    void toJsonObject(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;
    /// Takes over type, title, dates, body, url, sponsor id, sort and banners of `fresh`.
    void update(const Tournament& fresh);
    /// The number of jumps follows the type.
    void initializeRulesForTournament();

    /// Starts the next jump; its provisional score is the previous one minus 60.
    void jumpStarted();
    /// Ends the current jump with its outcome; the score adds up and the result waits for upload.
    /// `replay` is the jump's record in Base64, sent with the result for the server to play again.
    void jumpEnded(Result::ResultStatus status, double distance, double points, int helmetId,
                   const std::string& replay = "");
    /// The upload text: one object per not yet synced result up to the current jump ("[]" if none).
    std::string toPendingResultsJsonString(const User& user) const;
    /// Marks pending results as accepted; a non-empty list replaces the standings.
    void updatePendingResults(const std::vector<Player>& rows);
    /// The server holds `stored.count` counted jumps of this player (from another device): the jumps
    /// before them are used here too and are never offered again, and the last of them takes the
    /// stored score, which the next jump's score adds up from. Fewer, or -1, change nothing.
    void takeOverStoredJumps(StoredJumps stored);
    /// The server will never take the pending results: they are kept, marked, and not sent again.
    void refusePendingResults();
    /// Whether results were refused that the player was not told of; from then on they count as told.
    bool takeRefusal();

    /// STATUS_ACTIVE strictly inside the window, STATUS_CLOSED after it, STATUS_SOON before it and
    /// STATUS_EDGE at its first or last second, by the game's clock.
    int status() const;
    /// The current jump index plus 2: 1 when no jump has started.
    int currentJump() const { return _currentJump + 2; }
    /// The stored index of the last jump started, -1 for none.
    int currentJumpIndex() const { return _currentJump; }
    /// The player's place counted from 1 (the stored place plus 1).
    int currentPlace() const { return _currentPlace + 1; }
    int numberOfJumpsLeft() const;
    bool hasMoreJumps() const { return numberOfJumpsLeft() > 0; }
    /// The result of the current jump, or of the first jump while none has started.
    const Result& lastResult() const;
    float currentScore() const { return lastResult().score; }
    bool areAllResultsSynced() const;

    int id() const { return _id; }
    TournamentType type() const { return _type; }
    const std::string& title() const { return _title; }
    const std::string& body() const { return _body; }
    const std::string& url() const { return _url; }
    const std::string& sponsorId() const { return _sponsorId; }
    int sort() const { return _sort; }
    const DateTime& startDate() const { return _startDate; }
    const DateTime& endDate() const { return _endDate; }
    const std::vector<Result>& results() const { return _results; }
    const std::vector<Player>& standings() const { return _standings; }
    const std::vector<int>& banners() const { return _banners; }
    int numberOfAllJumps() const { return _numberOfAllJumps; }
    int totalPlayers() const { return _totalPlayers; }

    void setId(int id) { _id = id; }
    void setTitle(const std::string& title) { _title = title; }
    void setUrl(const std::string& url) { _url = url; }
    void setSponsorId(const std::string& id) { _sponsorId = id; }
    void setSort(int sort) { _sort = sort; }
    /// Sets the type and the number of jumps, with a result for every jump.
    void setTournamentType(TournamentType type);
    void setStandings(std::vector<Player> rows) { _standings = std::move(rows); }
    void setBanners(std::vector<int> banners) { _banners = std::move(banners); }
    void setCurrentPlace(int place) { _currentPlace = place; }
    void setTotalPlayers(int total) { _totalPlayers = total; }

private:
    void coverJumpsWithResults();

    int _id = 0;
    int _numberOfAllJumps = 0;
    int _currentJump = -1;
    int _currentPlace = -99;
    int _totalPlayers = 0;
    TournamentType _type = 1;
    std::string _title = "No data";
    std::string _body = "NO TOURNAMENT DATA AVAILABLE.";
    std::string _url;
    std::string _sponsorId = "0";
    int _sort = 0;
    DateTime _startDate;
    DateTime _endDate;
    std::vector<Result> _results;
    std::vector<Player> _standings;
    std::vector<int> _banners;
};
