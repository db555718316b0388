#pragma once
#include "GroupCommit.h"
#include "RankingCache.h"
#include "SqlStorage.h"
#include "SqliteCheckpointer.h"
#include "SqliteConnection.h"

#include <mutex>

namespace vorlo::server {

// The default storage: one SQLite file in WAL mode, created and migrated on first open. Readers run
// in parallel on pooled connections; writers take turns.
class SqliteStorage : public SqlStorage<SqliteConnection> {
public:
    explicit SqliteStorage(const std::string& path);

    bool changeResults(const PlayerRecord& player, int64_t tournamentId, const ResultsChange& change,
                       int64_t now) override;
    Standings standings(int64_t tournamentId, int64_t playerId, int limit) override;
    void backup(const std::string& path) override;
    void observeCommits(CommitObserver observer) override { uploads_.observe(std::move(observer)); }

protected:
    std::unique_lock<std::mutex> lockWrites() override;
    void lockAttempts(SqliteConnection& c, const std::string& key) override;

private:
    void migrate(SqliteConnection& c);

    RankingCache ranking_;
    // One writer at a time inside this process; BEGIN IMMEDIATE guards against other processes.
    std::mutex writeMutex_;
    GroupCommit<SqliteConnection> uploads_;
    std::unique_ptr<SqliteCheckpointer> checkpoints_;
};

} // namespace vorlo::server
