#include "Ranking.h"

#include <mutex>

namespace vorlo::server {

void Ranking::apply(const Entry& entry) {
    std::unique_lock lock(mutex_);
    auto found = players_.find(entry.playerId);
    if (found != players_.end()) {
        const Entry& held = found->second;
        if (entry.reachedSeq < held.reachedSeq ||
            (entry.reachedSeq == held.reachedSeq && entry.score == held.score && entry.jumps == held.jumps &&
             entry.nickname == held.nickname)) {
            return;
        }
        order_.erase(keyOf(found->second));
        found->second = entry;
    } else {
        players_.emplace(entry.playerId, entry);
    }
    order_.insert(keyOf(entry));
}

Standings Ranking::standings(int64_t playerId, int limit) const {
    std::shared_lock lock(mutex_);
    Standings s;
    int n = 0;
    for (auto it = order_.begin(); it != order_.end() && n < limit; ++it, ++n) {
        const Entry& e = players_.at(std::get<2>(*it));
        s.rows.push_back({e.nickname, e.score, e.jumps});
    }
    s.total = static_cast<int>(order_.size());
    auto me = players_.find(playerId);
    if (me != players_.end()) {
        s.place = static_cast<int>(order_.order_of_key(keyOf(me->second)));
        s.score = me->second.score;
        s.jumps = me->second.jumps;
    }
    return s;
}

size_t Ranking::size() const {
    std::shared_lock lock(mutex_);
    return order_.size();
}

} // namespace vorlo::server
