/*
 * Answers standings from memory, with two views of each tournament: a list sorted best first and a
 * map from player to the key that finds that player in the list. Both must change together under
 * the mutex, or the binary search misses its entry. A tournament has to be loaded before changes
 * to it are kept.
 */
#include "RankingCache.h"

#include <algorithm>

namespace vorlo::server {

namespace {
// Best first: the higher score, then the earlier one.
bool before(double score, int64_t seq, double otherScore, int64_t otherSeq) {
    return score > otherScore || (score == otherScore && seq < otherSeq);
}

// The position of the entry with this key or, if there is none, the place to insert it. The list
// must be sorted by before().
std::vector<RankingCache::Entry>::const_iterator find(const std::vector<RankingCache::Entry>& order,
                                                      double score, int64_t seq) {
    return std::lower_bound(order.begin(), order.end(), std::make_pair(score, seq),
                            [](const RankingCache::Entry& e, const std::pair<double, int64_t>& key) {
                                return before(e.score, e.reachedSeq, key.first, key.second);
                            });
}
} // namespace

bool RankingCache::fresh(int64_t tournamentId) const {
    std::lock_guard lock(mutex_);
    auto found = rankings_.find(tournamentId);
    return found != rankings_.end() && std::chrono::steady_clock::now() - found->second.loaded < maxAge_;
}

void RankingCache::load(int64_t tournamentId, std::vector<Entry> entries) {
    // Sorting and building the keys happen before the lock is taken, so other requests wait only
    // for the finished ranking to be moved in.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return before(a.score, a.reachedSeq, b.score, b.reachedSeq);
    });
    Ranking r;
    for (const auto& e : entries) {
        r.keys[e.playerId] = {e.score, e.reachedSeq};
    }
    r.order = std::move(entries);
    r.loaded = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    rankings_[tournamentId] = std::move(r);
}

// Leaves loaded alone, so changes don't put off the next full load.
void RankingCache::apply(int64_t tournamentId, const Entry& entry) {
    std::lock_guard lock(mutex_);
    auto found = rankings_.find(tournamentId);
    if (found == rankings_.end()) {
        return;
    }
    Ranking& r = found->second;
    auto old = r.keys.find(entry.playerId);
    if (old != r.keys.end()) {
        // The old entry is found by its stored key and must go first, or the player would be
        // listed twice.
        r.order.erase(find(r.order, old->second.first, old->second.second));
    }
    r.order.insert(find(r.order, entry.score, entry.reachedSeq), entry);
    r.keys[entry.playerId] = {entry.score, entry.reachedSeq};
}

Standings RankingCache::standings(int64_t tournamentId, int64_t playerId, int limit) const {
    std::lock_guard lock(mutex_);
    Standings s;
    auto found = rankings_.find(tournamentId);
    if (found == rankings_.end()) {
        return s;
    }
    const auto& order = found->second.order;
    for (size_t i = 0; i < order.size() && static_cast<int>(i) < limit; ++i) {
        s.rows.push_back({order[i].nickname, order[i].score, order[i].jumps});
    }
    s.total = static_cast<int>(order.size());
    auto me = found->second.keys.find(playerId);
    if (me != found->second.keys.end()) {
        // The index in the sorted list is the rank from 0: the first entry gives place 0.
        s.place = static_cast<int>(find(order, me->second.first, me->second.second) - order.begin());
        s.score = me->second.first;
    }
    return s;
}

} // namespace vorlo::server
