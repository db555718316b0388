#include "RankingCache.h"

namespace vorlo::server {

std::shared_ptr<Ranking> RankingCache::find(int64_t tournamentId) const {
    std::lock_guard lock(mutex_);
    auto found = rankings_.find(tournamentId);
    return found == rankings_.end() ? nullptr : found->second;
}

bool RankingCache::has(int64_t tournamentId) const {
    return find(tournamentId) != nullptr;
}

void RankingCache::load(int64_t tournamentId, const std::vector<Entry>& entries) {
    auto ranking = std::make_shared<Ranking>();
    for (const auto& e : entries) {
        ranking->apply(e);
    }
    std::lock_guard lock(mutex_);
    auto [at, added] = rankings_.emplace(tournamentId, ranking);
    if (!added) {
        // Held already: whatever the load read is at most as new as what was applied.
        for (const auto& e : entries) {
            at->second->apply(e);
        }
    }
}

void RankingCache::apply(int64_t tournamentId, const Entry& entry) {
    if (auto ranking = find(tournamentId)) {
        ranking->apply(entry);
    }
}

Standings RankingCache::standings(int64_t tournamentId, int64_t playerId, int limit) const {
    auto ranking = find(tournamentId);
    return ranking ? ranking->standings(playerId, limit) : Standings{};
}

void RankingCache::clear() {
    std::lock_guard lock(mutex_);
    rankings_.clear();
}

} // namespace vorlo::server
