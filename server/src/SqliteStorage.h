#pragma once
#include "ConnectionPool.h"
#include "RankingCache.h"
#include "SqliteConnection.h"
#include "Storage.h"

#include <mutex>

namespace vorlo::server {

// The default storage: one SQLite file in WAL mode, created and migrated on first open. Readers run
// in parallel on pooled connections; writers take turns.
class SqliteStorage : public Storage {
public:
    explicit SqliteStorage(const std::string& path);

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
    bool changeResults(int64_t playerId, int64_t tournamentId, const ResultsChange& change,
                       int64_t now) override;
    std::vector<JumpRecord> results(int64_t playerId, int64_t tournamentId) override;
    Standings standings(int64_t tournamentId, int64_t playerId, int limit) override;
    void addServiceCode(const std::string& codeHash, int64_t playerId, int64_t expires) override;
    std::optional<PlayerRecord> redeemServiceCode(const std::string& codeHash, int64_t now) override;
    bool allowAttempt(const std::string& kind, const std::string& address, int64_t now, int64_t window,
                      int limit) override;

private:
    void migrate(SqliteConnection& c);
    std::vector<PlayerRecord> players(const char* where, const std::string& value);

    ConnectionPool<SqliteConnection> pool_;
    RankingCache ranking_{std::chrono::seconds(5)};
    // One writer at a time inside this process; BEGIN IMMEDIATE guards against other processes.
    std::mutex writeMutex_;
};

} // namespace vorlo::server
