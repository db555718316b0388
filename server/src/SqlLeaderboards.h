#pragma once
#include "Leaderboard.h"

#include <cstdint>
#include <vector>

namespace vorlo::server {

// The statements of the players' record boards, alike on SQLite and PostgreSQL (Connection is
// SqliteConnection or PostgresConnection). Each board keeps one row a player: the best value reported,
// and when the server first saw it, which breaks ties.
template <typename Connection> class SqlLeaderboards {
public:
    // Inside the caller's write transaction: each value kept where it beats the player's stored one.
    static void keepBest(Connection& c, int64_t playerId, const std::vector<BoardValue>& values, int64_t now);
    // The top limit rows of a board, its number of players and playerId's place and value.
    static Leaderboard board(Connection& c, int board, int64_t playerId, int limit);
};

} // namespace vorlo::server
