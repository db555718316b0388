/*
 * Stores each player's best value per board and reads a board back with one player's standing on
 * it. keepBest writes best_values; board reads its top rows, its size and the player's place from
 * it. Higher values come first, then the earlier reached, then the lower player_id.
 */
#include "SqlLeaderboards.h"

#include "PostgresConnection.h"
#include "SqliteConnection.h"

namespace vorlo::server {

template <typename C>
void SqlLeaderboards<C>::keepBest(C& c, int64_t playerId, const std::vector<BoardValue>& values,
                                  int64_t now) {
    // With 80 stored at time 3, another 80 at time 7 changes nothing, while 85 replaces both value
    // and time.
    for (const BoardValue& v : values) {
        // An equal value keeps the older row, so that whoever reached it first stays ahead.
        c.query("INSERT INTO best_values (board, player_id, value, reached) VALUES ($1, $2, $3, $4) "
                "ON CONFLICT (board, player_id) DO UPDATE SET value = EXCLUDED.value, reached = "
                "EXCLUDED.reached WHERE EXCLUDED.value > best_values.value",
                int64_t{v.board}, playerId, v.value, now)
            .step();
    }
}

template <typename C> Leaderboard SqlLeaderboards<C>::board(C& c, int board, int64_t playerId, int limit) {
    Leaderboard b;
    {
        auto q = c.query("SELECT p.nickname, v.value FROM best_values v JOIN players p ON p.id = v.player_id "
                         "WHERE v.board = $1 ORDER BY v.value DESC, v.reached, v.player_id LIMIT $2",
                         int64_t{board}, int64_t{limit});
        while (q.step()) {
            b.rows.push_back({q.text(0), q.integer(1)});
        }
    }
    {
        auto q = c.query("SELECT COUNT(*) FROM best_values WHERE board = $1", int64_t{board});
        q.step();
        b.total = static_cast<int>(q.integer(0));
    }
    int64_t reached = 0;
    {
        auto q = c.query("SELECT value, reached FROM best_values WHERE board = $1 AND player_id = $2",
                         int64_t{board}, playerId);
        // A player with no row here still gets the top rows and the total.
        if (!q.step()) {
            return b;
        }
        b.value = q.integer(0);
        reached = q.integer(1);
    }
    // Counts the players ahead, so the leader's place is 0; the tie rules must match the ORDER BY
    // above. Among 90, 80 reached at 3 and 80 reached at 7, the last gets 2.
    auto q = c.query("SELECT COUNT(*) FROM best_values WHERE board = $1 AND (value > $2 OR (value = $2 AND "
                     "(reached < $3 OR (reached = $3 AND player_id < $4))))",
                     int64_t{board}, b.value, reached, playerId);
    q.step();
    b.place = static_cast<int>(q.integer(0));
    return b;
}

template class SqlLeaderboards<SqliteConnection>;
template class SqlLeaderboards<PostgresConnection>;

} // namespace vorlo::server
