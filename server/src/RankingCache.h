#pragma once
#include "Records.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace vorlo::server {

// Each tournament's ranking kept in memory, so that a standings request costs a binary search instead
// of counting the players ahead in the database. The storage loads a tournament when first asked,
// applies each change it commits, and loads again after maxAge, which bounds how long changes made by
// another process on the same database stay unseen.
class RankingCache {
public:
    struct Entry {
        int64_t playerId = 0;
        double score = 0;
        int64_t reachedSeq = 0; // who reached a score first ranks first
        int jumps = 0;
        std::string nickname;
    };

    explicit RankingCache(std::chrono::steady_clock::duration maxAge) : maxAge_(maxAge) {}

    // Whether the tournament is in memory and young enough to answer.
    bool fresh(int64_t tournamentId) const;
    // Replaces the tournament's ranking; entries in any order.
    void load(int64_t tournamentId, std::vector<Entry> entries);
    // Adds or moves one player, if the tournament is loaded.
    void apply(int64_t tournamentId, const Entry& entry);
    Standings standings(int64_t tournamentId, int64_t playerId, int limit) const;

private:
    struct Ranking {
        std::vector<Entry> order;                                     // best first
        std::unordered_map<int64_t, std::pair<double, int64_t>> keys; // player -> (score, reachedSeq)
        std::chrono::steady_clock::time_point loaded;
    };

    std::chrono::steady_clock::duration maxAge_;
    mutable std::mutex mutex_;
    std::unordered_map<int64_t, Ranking> rankings_;
};

} // namespace vorlo::server
