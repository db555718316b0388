#pragma once
#include "ConnectionPool.h"
#include "Ranking.h"
#include "Storage.h"
#include "StorageError.h"

#include <limits>
#include <mutex>

namespace vorlo::server {

// What the SQLite and the PostgreSQL storage do alike: the same statements on a pool of connections
// (Connection is SqliteConnection or PostgresConnection). Each writer first takes lockWrites(), then
// opens its transaction with Connection::kBeginWrite.
template <typename Connection> class SqlStorage : public Storage {
public:
    int64_t addTournament(const TournamentRecord& t) override;
    std::vector<TournamentRecord> tournaments() override;
    std::optional<TournamentRecord> tournament(int64_t id) override;
    int64_t addNews(const NewsRecord& n) override;
    std::vector<NewsRecord> news(int limit) override;
    int64_t addBanner(const BannerRecord& b) override;
    std::vector<BannerRecord> banners() override;
    std::optional<PlayerRecord> playerBySecret(const std::string& secret) override;
    std::optional<PlayerRecord> playerByNicknameKey(const std::string& key) override;
    std::vector<PlayerRecord> playersByEmailKey(const std::string& key) override;
    SignupOutcome signUp(const PlayerRecord& profile, const std::string& nicknameKey,
                         const std::string& emailKey, int64_t now) override;
    std::vector<JumpRecord> results(int64_t playerId, int64_t tournamentId) override;
    std::set<int64_t> playersWithRecords(int64_t tournamentId, const std::vector<int64_t>& among) override;
    void keepBest(int64_t playerId, const std::vector<BoardValue>& values, int64_t now) override;
    Leaderboard leaderboard(int board, int64_t playerId, int limit) override;
    void addServiceCode(const std::string& codeHash, int64_t playerId, int64_t expires) override;
    std::optional<PlayerRecord> redeemServiceCode(const std::string& codeHash, int64_t now) override;
    bool allowAttempt(const std::string& kind, const std::string& address, int64_t now, int64_t window,
                      int limit) override;
    void ping() override;

protected:
    explicit SqlStorage(typename ConnectionPool<Connection>::Factory factory,
                        size_t connections = std::numeric_limits<size_t>::max())
        : pool_(std::move(factory), connections) {}

    // Held by every write of this process (an empty lock where the database's own locks suffice).
    virtual std::unique_lock<std::mutex> lockWrites() = 0;
    // Inside allowAttempt's transaction: makes the attempts of one kind and address take turns.
    virtual void lockAttempts(Connection& c, const std::string& key) = 0;

    // A tournament's ranking entries as stored, for loading its ranking.
    static std::vector<Ranking::Entry> storedEntries(Connection& c, int64_t tournamentId);
    // A player's stored results in a tournament ($1, $2) without their records, by jump number.
    static const std::string kStoredResults;
    // One result written ($1 to $9: player, tournament, jump number, score, distance, country, helmet,
    // accepted, record), unless it would stay as it is.
    static const std::string kWriteResult;
    // Inside the caller's write transaction: change applied to the player's stored results and what it
    // changed written. The results after the change, or nothing (and nothing written) when change
    // refused them.
    static std::optional<std::map<int, JumpRecord>> writeResults(Connection& c, int64_t playerId,
                                                                 int64_t tournamentId,
                                                                 const ResultsChange& change, int64_t now);

    // work(), done once more when the database dropped the connection under it (a restart). Only reads
    // and whole transactions go through here: a transaction lost before its commit was rolled back by
    // the database, and one lost while committing is not reported as a lost connection (see
    // SqlTransaction::commit). The lost connection has gone back to the pool, which drops the idle
    // ones with it, so the second try opens a new one.
    template <typename Work> auto retried(Work work) {
        try {
            return work();
        } catch (const StorageError& e) {
            if (e.kind() != StorageError::Kind::ConnectionLost) {
                throw;
            }
        }
        return work();
    }

    ConnectionPool<Connection> pool_;

private:
    std::vector<PlayerRecord> players(const char* where, const std::string& value);
};

} // namespace vorlo::server
