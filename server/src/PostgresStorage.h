#pragma once
#include "GroupCommit.h"
#include "PostgresConnection.h"
#include "PostgresRankingFeed.h"
#include "RankingCache.h"
#include "SqlStorage.h"

namespace vorlo::server {

// Storage on PostgreSQL, for installations with several stateless servers on one database. Every
// server process migrates the schema under an advisory lock, so they may start together.
class PostgresStorage : public SqlStorage<PostgresConnection> {
public:
    explicit PostgresStorage(const std::string& url);

    bool changeResults(const PlayerRecord& player, int64_t tournamentId, const ResultsChange& change,
                       int64_t now) override;
    Standings standings(int64_t tournamentId, int64_t playerId, int limit) override;
    void backup(const std::string& path) override;
    void observeCommits(CommitObserver observer) override { uploads_.observe(std::move(observer)); }

protected:
    std::unique_lock<std::mutex> lockWrites() override;
    void lockAttempts(PostgresConnection& c, const std::string& key) override;

private:
    void migrate(PostgresConnection& c);
    // Counted in the database, for while the rankings in memory cannot be trusted.
    Standings countedStandings(int64_t tournamentId, int64_t playerId, int limit);

    RankingCache ranking_;
    std::mutex loadMutex_;
    GroupCommit<PostgresConnection> uploads_;
    PostgresRankingFeed feed_;
};

} // namespace vorlo::server
