/*
 * Holds finished rankings in a map that readers search without the mutex, and unfinished ones in
 * loading_, where they take changes but answer nobody. A load goes from beginLoad() through the
 * caller's gathering of the entries to finishLoad(), which moves the ranking across.
 */
#include "RankingCache.h"

namespace vorlo::server {

std::shared_ptr<Ranking> RankingCache::find(int64_t tournamentId) const {
    return rankings_.read([&](const Rankings& held) {
        auto found = held.find(tournamentId);
        return found == held.end() ? nullptr : found->second;
    });
}

bool RankingCache::has(int64_t tournamentId) const {
    return find(tournamentId) != nullptr;
}

void RankingCache::beginLoad(int64_t tournamentId) {
    std::lock_guard lock(mutex_);
    if (!find(tournamentId)) {
        loading_.emplace(tournamentId, std::make_shared<Ranking>());
    }
}

void RankingCache::finishLoad(int64_t tournamentId, const std::vector<Entry>& entries) {
    std::shared_ptr<Ranking> ranking;
    {
        std::lock_guard lock(mutex_);
        auto found = loading_.find(tournamentId);
        if (found == loading_.end()) {
            return; // cleared meanwhile
        }
        ranking = found->second;
    }
    // Done without the mutex, so a long load does not hold up changes to other tournaments.
    ranking->applyAll(entries);
    std::lock_guard lock(mutex_);
    // Nothing to erase means clear() ran during applyAll, and the ranking is dropped.
    if (loading_.erase(tournamentId)) {
        rankings_.write([&](Rankings& held) { held.emplace(tournamentId, ranking); });
    }
}

void RankingCache::apply(int64_t tournamentId, const Entry& entry) {
    std::shared_ptr<Ranking> held;
    std::shared_ptr<Ranking> loading;
    {
        // Both lookups share one lock, so finishLoad() cannot move the ranking between them and
        // leave the change applied to neither. The shared pointers keep the rankings alive after
        // the lock is released, even past a clear().
        std::lock_guard lock(mutex_);
        held = find(tournamentId);
        auto pending = loading_.find(tournamentId);
        loading = pending == loading_.end() ? nullptr : pending->second;
    }
    if (held) {
        held->apply(entry);
    }
    if (loading) {
        loading->apply(entry);
    }
}

Standings RankingCache::standings(int64_t tournamentId, int64_t playerId, int limit) const {
    auto ranking = find(tournamentId);
    return ranking ? ranking->standings(playerId, limit) : Standings{};
}

void RankingCache::clear() {
    std::lock_guard lock(mutex_);
    rankings_.write([](Rankings& held) { held.clear(); });
    loading_.clear();
}

} // namespace vorlo::server
