#pragma once
#include "RankingCache.h"

#include <atomic>
#include <string>
#include <thread>

namespace vorlo::server {

// Keeps this server's rankings right while other servers write to the same PostgreSQL: every
// upload's transaction announces its player's new entry on a channel (delivered at its commit, in
// commit order), which this thread listens to and applies. While the channel is down the rankings
// cannot be trusted: they are dropped, live() is false (standings are then counted in the
// database), and once listening again they are loaded anew as they are asked for.
class PostgresRankingFeed {
public:
    static constexpr const char* kChannel = "vorlo_entries";

    PostgresRankingFeed(std::string url, RankingCache& rankings);
    ~PostgresRankingFeed();
    PostgresRankingFeed(const PostgresRankingFeed&) = delete;
    PostgresRankingFeed& operator=(const PostgresRankingFeed&) = delete;

    bool live() const { return live_; }
    // Waits (at most 5 s) until the first listen is in place.
    bool waitUntilLive() const;

    // The announcement of an entry, and back.
    static std::string payload(int64_t tournamentId, const RankingCache::Entry& e);
    static bool parse(const std::string& payload, int64_t& tournamentId, RankingCache::Entry& e);

private:
    void loop();

    std::string url_;
    RankingCache& rankings_;
    std::atomic<bool> live_{false};
    std::atomic<bool> ending_{false};
    std::thread thread_;
};

} // namespace vorlo::server
