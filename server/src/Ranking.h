#pragma once
#include "Records.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vorlo::server {

// One tournament's ranking in memory: an order-statistic tree of the players, so that moving a
// player, finding one's place and reading the top rows all cost the logarithm of the players (plus
// the rows read), however big the tournament grows. Readers share a lock that a writer holds only for
// one such step, and hold it only to find the asker's place: the top rows come from a copy that a
// change among them drops and the next reader makes again.
class Ranking {
public:
    struct Entry {
        int64_t playerId = 0;
        double score = 0;
        int64_t reachedSeq = 0; // who reached a score first ranks first
        int jumps = 0;
        std::string nickname;
    };

    // Adds or moves the player. An entry older than the one held (a lower reachedSeq) is ignored, so
    // that the same change may arrive twice or late.
    void apply(const Entry& entry);
    Standings standings(int64_t playerId, int limit) const;
    size_t size() const;

    // Rows of the top that a reader takes from the copy; more are read from the tree.
    static constexpr int kTopRows = 100;

private:
    // Best first: the higher score, then the earlier one; the player makes keys unique.
    using Key = std::tuple<double, int64_t, int64_t>; // (-score, reachedSeq, playerId)
    using Tree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    static Key keyOf(const Entry& e) { return {-e.score, e.reachedSeq, e.playerId}; }

    // Under mutex_, shared at least: the best kTopRows rows, or none until a reader makes them.
    std::vector<StandingsRow> top() const;
    bool inTop(const Key& key) const { return order_.order_of_key(key) < static_cast<size_t>(kTopRows); }

    mutable std::shared_mutex mutex_;
    Tree order_;
    std::unordered_map<int64_t, Entry> players_;
    // Dropped (under mutex_ alone) by a change among the top rows, made (under mutex_ shared) again.
    mutable std::atomic<std::shared_ptr<const std::vector<StandingsRow>>> top_;
};

} // namespace vorlo::server
