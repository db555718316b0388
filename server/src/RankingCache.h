#pragma once
#include "LeftRight.h"
#include "Ranking.h"
#include "Records.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace vorlo::server {

// Every tournament's ranking kept in memory, so that a standings request never counts players in the
// database. The storage loads a tournament once, when first asked, and from then on applies each
// change as it is committed; it is never loaded again while it is held.
class RankingCache {
public:
    using Entry = Ranking::Entry;

    // Whether the tournament is held and whole.
    bool has(int64_t tournamentId) const;
    // A load in two steps, so that no change is missed whose commit falls between the two: changes
    // applied after beginLoad are kept, and finishLoad adds what the database held (the newer of
    // the two wins for each player) and makes the tournament answer.
    void beginLoad(int64_t tournamentId);
    void finishLoad(int64_t tournamentId, const std::vector<Entry>& entries);
    // Adds or moves one player, if the tournament is held or being loaded.
    void apply(int64_t tournamentId, const Entry& entry);
    // Empty standings for a tournament not held.
    Standings standings(int64_t tournamentId, int64_t playerId, int limit) const;
    // Forgets every tournament (they are loaded again when asked).
    void clear();

private:
    using Rankings = std::unordered_map<int64_t, std::shared_ptr<Ranking>>;

    std::shared_ptr<Ranking> find(int64_t tournamentId) const;

    // Held by whoever changes which tournaments are held or loading; readers never take it.
    std::mutex mutex_;
    LeftRight<Rankings> rankings_;
    Rankings loading_;
};

} // namespace vorlo::server
