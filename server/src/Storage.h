#pragma once
#include "Leaderboard.h"
#include "Records.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vorlo::server {

enum class SignupOutcome { Created, Updated, NicknameTaken };

// Everything the server keeps. Implementations are safe to call from many threads at once.
class Storage {
public:
    virtual ~Storage() = default;

    virtual int64_t addTournament(const TournamentRecord& t) = 0;
    // Ordered by sort, then by end.
    virtual std::vector<TournamentRecord> tournaments() = 0;
    virtual std::optional<TournamentRecord> tournament(int64_t id) = 0;

    virtual int64_t addNews(const NewsRecord& n) = 0;
    // The newest first, at most limit items.
    virtual std::vector<NewsRecord> news(int limit) = 0;
    virtual int64_t addBanner(const BannerRecord& b) = 0;
    virtual std::vector<BannerRecord> banners() = 0;

    virtual std::optional<PlayerRecord> playerBySecret(const std::string& secret) = 0;
    virtual std::optional<PlayerRecord> playerByNicknameKey(const std::string& key) = 0;
    virtual std::vector<PlayerRecord> playersByEmailKey(const std::string& key) = 0;
    // Creates the player of this secret, or updates names, e-mail and country of an existing one
    // (never the nickname). The keys are the case-folded nickname and e-mail.
    virtual SignupOutcome signUp(const PlayerRecord& profile, const std::string& nicknameKey,
                                 const std::string& emailKey, int64_t now) = 0;

    // Read-modify-write of one player's results in one tournament, in one transaction: change gets the
    // stored results by jump number, edits them and returns true to keep the edit, false to drop it.
    // The stored results reach change without their records (replay empty); an edit that leaves a
    // record empty keeps the stored one. player is the stored profile (its id and nickname).
    using ResultsChange = std::function<bool(std::map<int, JumpRecord>& results)>;
    virtual bool changeResults(const PlayerRecord& player, int64_t tournamentId, const ResultsChange& change,
                               int64_t now) = 0;
    virtual std::vector<JumpRecord> results(int64_t playerId, int64_t tournamentId) = 0;
    // Those of the players among (ids) with at least one stored jump record in the tournament.
    virtual std::set<int64_t> playersWithRecords(int64_t tournamentId, const std::vector<int64_t>& among) = 0;
    // The top limit rows, the number of players and the rank of playerId (0 for nobody).
    virtual Standings standings(int64_t tournamentId, int64_t playerId, int limit) = 0;

    // The players' own records: each value kept as the player's best on its board where it beats the
    // stored one; a board's top limit rows, its number of players and playerId's place.
    virtual void keepBest(int64_t playerId, const std::vector<BoardValue>& values, int64_t now) = 0;
    virtual Leaderboard leaderboard(int board, int64_t playerId, int limit) = 0;

    virtual void addServiceCode(const std::string& codeHash, int64_t playerId, int64_t expires) = 0;
    // The player of an unused, unexpired code, which is then used up; nothing otherwise.
    virtual std::optional<PlayerRecord> redeemServiceCode(const std::string& codeHash, int64_t now) = 0;

    // Counts one attempt of this kind from this address; false (and not counted) when the address
    // already made limit attempts in the last window seconds.
    virtual bool allowAttempt(const std::string& kind, const std::string& address, int64_t now,
                              int64_t window, int limit) = 0;

    // Throws StorageError unless the database answers.
    virtual void ping() = 0;
    // A consistent copy of the whole database into the file path, while the server runs; throws
    // StorageError where the database has its own tools for that (PostgreSQL: pg_dump).
    virtual void backup(const std::string& path) = 0;
    // Told the time each transaction of uploads took and how many it held. Set before serving.
    using CommitObserver = std::function<void(double seconds, size_t uploads)>;
    virtual void observeCommits(CommitObserver observer) = 0;
};

} // namespace vorlo::server
