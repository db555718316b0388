#pragma once
#include "LeftRight.h"
#include "Records.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vorlo::server {

// One tournament's ranking in memory: an order-statistic tree of the players, so that moving a
// player, finding one's place and reading the top rows all cost the logarithm of the players (plus
// the rows read), however big the tournament grows. Readers never wait for a writer: the ranking is
// kept twice, and a writer moves the player in the copy no reader is on before the readers turn to
// it. The top rows come from a copy that a change among them outdates and the next reader makes
// again.
class Ranking {
public:
    struct Entry {
        int64_t playerId = 0;
        double score = 0;
        int64_t reachedSeq = 0; // who reached a score first ranks first
        int jumps = 0;
        std::string nickname;
    };

    // Adds or moves the player. An entry older than the one held (a lower reachedSeq, or the same
    // with fewer jumps) is ignored, so that the same change may arrive twice or late.
    void apply(const Entry& entry);
    // apply() of each, as one change.
    void applyAll(const std::vector<Entry>& entries);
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

    struct Order {
        Tree tree;
        std::unordered_map<int64_t, Entry> players;
        // The number of the last change among the top rows.
        uint64_t topChange = 0;
    };
    struct TopRows {
        uint64_t change = 0;
        std::vector<StandingsRow> rows;
    };

    // Whether entry is newer than what order holds of its player.
    static bool newer(const Order& order, const Entry& entry);
    // Moves entry's player in order; whether that touched the top rows.
    static bool move(Order& order, const Entry& entry);
    static std::vector<StandingsRow> top(const Order& order);
    // The top rows of order, from the copy when that is as new, else made (and kept if newest).
    std::shared_ptr<const TopRows> topOf(const Order& order) const;

    LeftRight<Order> order_;
    // Numbered by the writer, inside its turn.
    uint64_t changes_ = 0;
    // Taken by readers only (a writer never does), each for a copy of the pointer.
    mutable std::mutex topMutex_;
    mutable std::shared_ptr<const TopRows> top_;
};

} // namespace vorlo::server
