#include "Ranking.h"

#include <algorithm>
#include <mutex>

namespace vorlo::server {

void Ranking::apply(const Entry& entry) {
    std::unique_lock lock(mutex_);
    bool topChanged = false;
    auto found = players_.find(entry.playerId);
    if (found != players_.end()) {
        const Entry& held = found->second;
        if (entry.reachedSeq < held.reachedSeq ||
            (entry.reachedSeq == held.reachedSeq && entry.score == held.score && entry.jumps == held.jumps &&
             entry.nickname == held.nickname)) {
            return;
        }
        topChanged = inTop(keyOf(held));
        order_.erase(keyOf(held));
        found->second = entry;
    } else {
        players_.emplace(entry.playerId, entry);
    }
    order_.insert(keyOf(entry));
    if (topChanged || inTop(keyOf(entry))) {
        top_.store(nullptr);
    }
}

std::vector<StandingsRow> Ranking::top() const {
    std::vector<StandingsRow> rows;
    rows.reserve(std::min(order_.size(), static_cast<size_t>(kTopRows)));
    for (auto it = order_.begin(); it != order_.end() && rows.size() < static_cast<size_t>(kTopRows); ++it) {
        const Entry& e = players_.at(std::get<2>(*it));
        rows.push_back({e.nickname, e.score, e.jumps});
    }
    return rows;
}

Standings Ranking::standings(int64_t playerId, int limit) const {
    Standings s;
    std::shared_ptr<const std::vector<StandingsRow>> top;
    {
        std::shared_lock lock(mutex_);
        s.total = static_cast<int>(order_.size());
        auto me = players_.find(playerId);
        if (me != players_.end()) {
            s.place = static_cast<int>(order_.order_of_key(keyOf(me->second)));
            s.score = me->second.score;
            s.jumps = me->second.jumps;
        }
        top = top_.load();
        if (!top) {
            // Made while writers wait, so that it is never older than the tree.
            top = std::make_shared<const std::vector<StandingsRow>>(this->top());
            top_.store(top);
        }
        if (limit > kTopRows) {
            for (auto it = order_.find_by_order(kTopRows);
                 it != order_.end() && static_cast<int>(s.rows.size()) < limit - kTopRows; ++it) {
                const Entry& e = players_.at(std::get<2>(*it));
                s.rows.push_back({e.nickname, e.score, e.jumps});
            }
        }
    }
    const size_t first = std::min(top->size(), static_cast<size_t>(std::max(limit, 0)));
    s.rows.insert(s.rows.begin(), top->begin(), top->begin() + static_cast<std::ptrdiff_t>(first));
    return s;
}

size_t Ranking::size() const {
    std::shared_lock lock(mutex_);
    return order_.size();
}

} // namespace vorlo::server
