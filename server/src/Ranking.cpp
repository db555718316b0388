/*
 * Keeps the players in a tree sorted best first, beside a map from player id to the entry held.
 * Each change passes newer(), which drops stale or repeated deliveries, then move(), which
 * replaces the player's key and reports whether the top rows were touched. A touched top gets a
 * new change number, and topOf() compares that number with its shared copy to decide whether the
 * rows must be built again. Tree and map must agree, since a player's key is computed from the
 * entry in the map.
 */
#include "Ranking.h"

#include <algorithm>

namespace vorlo::server {

// With reachedSeq 5 and 2 jumps held, an entry at 4 is dropped, one at 5 with 3 jumps is taken,
// and one at 5 with 1 jump is dropped.
bool Ranking::newer(const Order& order, const Entry& entry) {
    auto found = order.players.find(entry.playerId);
    if (found == order.players.end()) {
        return true;
    }
    const Entry& held = found->second;
    if (entry.reachedSeq != held.reachedSeq) {
        return entry.reachedSeq > held.reachedSeq;
    }
    // The same score reached again: more jumps are newer; all the same is a second delivery.
    return entry.jumps > held.jumps ||
           (entry.jumps == held.jumps && (entry.score != held.score || entry.nickname != held.nickname));
}

bool Ranking::move(Order& order, const Entry& entry) {
    const auto inTop = [&](const Key& key) {
        return order.tree.order_of_key(key) < static_cast<size_t>(kTopRows);
    };
    bool topChanged = false;
    auto found = order.players.find(entry.playerId);
    if (found != order.players.end()) {
        // Asked before the erase, because a player who falls from place 50 to 150 touches the top
        // only by leaving it. The old key must also go before found->second is overwritten, or it
        // could no longer be computed and would stay in the tree.
        topChanged = inTop(keyOf(found->second));
        order.tree.erase(keyOf(found->second));
        found->second = entry;
    } else {
        order.players.emplace(entry.playerId, entry);
    }
    order.tree.insert(keyOf(entry));
    return topChanged || inTop(keyOf(entry));
}

void Ranking::apply(const Entry& entry) {
    applyAll({entry});
}

void Ranking::applyAll(const std::vector<Entry>& entries) {
    // Both copies are given the same moves, so each decides alike what is newer and what touches
    // the top; the change is numbered once, on the first (writers take turns there).
    uint64_t change = 0;
    order_.write([&](Order& order) {
        if (change == 0) {
            change = ++changes_;
        }
        for (const Entry& e : entries) {
            if (newer(order, e) && move(order, e)) {
                order.topChange = change;
            }
        }
    });
}

std::vector<StandingsRow> Ranking::top(const Order& order) {
    std::vector<StandingsRow> rows;
    rows.reserve(std::min(order.tree.size(), static_cast<size_t>(kTopRows)));
    for (auto it = order.tree.begin(); it != order.tree.end() && rows.size() < static_cast<size_t>(kTopRows);
         ++it) {
        const Entry& e = order.players.at(std::get<2>(*it));
        rows.push_back({e.nickname, e.score, e.jumps, e.playerId});
    }
    return rows;
}

std::shared_ptr<const Ranking::TopRows> Ranking::topOf(const Order& order) const {
    {
        std::lock_guard lock(topMutex_);
        if (top_ && top_->change == order.topChange) {
            return top_;
        }
    }
    auto made = std::make_shared<const TopRows>(TopRows{order.topChange, top(order)});
    std::lock_guard lock(topMutex_);
    // A reader still on the older copy leaves a newer top in place.
    if (!top_ || top_->change < made->change) {
        top_ = made;
    }
    // The caller gets the rows of its own order even when a newer top is kept, so they fit the
    // total and place it read.
    return made;
}

Standings Ranking::standings(int64_t playerId, int limit) const {
    Standings s;
    auto top = order_.read([&](const Order& order) {
        s.total = static_cast<int>(order.tree.size());
        auto me = order.players.find(playerId);
        if (me != order.players.end()) {
            s.place = static_cast<int>(order.tree.order_of_key(keyOf(me->second)));
            s.score = me->second.score;
            s.jumps = me->second.jumps;
        }
        if (limit > kTopRows) {
            // A limit of 130 reads places 100 to 129 here, and the first hundred are put in front
            // of them below. With too few players find_by_order gives end() and nothing is added.
            for (auto it = order.tree.find_by_order(kTopRows);
                 it != order.tree.end() && static_cast<int>(s.rows.size()) < limit - kTopRows; ++it) {
                const Entry& e = order.players.at(std::get<2>(*it));
                s.rows.push_back({e.nickname, e.score, e.jumps, e.playerId});
            }
        }
        return topOf(order);
    });
    const auto& rows = top->rows;
    // A negative limit gives no rows.
    const size_t first = std::min(rows.size(), static_cast<size_t>(std::max(limit, 0)));
    s.rows.insert(s.rows.begin(), rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(first));
    return s;
}

size_t Ranking::size() const {
    return order_.read([](const Order& order) { return order.tree.size(); });
}

} // namespace vorlo::server
