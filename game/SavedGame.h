#pragma once
#include "core/GameRules.h"

#include <string>

// A classic game in progress as the settings keep it between runs: its hill, players and rounds,
// the results so far and whose turn comes next. Its text is one line of numbers separated by ';'
// (version, hill, players, rounds, round, player, then distance, points and valid of every round
// of every player), each float written so that it reads back exactly.
class SavedGame {
public:
    static constexpr int kVersion = 1;
    static constexpr int kPlayers = GameRules::kMaxPlayers;
    static constexpr int kRounds = GameRules::kMaxRounds;

    int hill = 0;
    int players = 1;
    int rounds = 2;
    /// The turn to be jumped next.
    int round = 0;
    int player = 0;
    float distances[kPlayers][kRounds] = {};
    float points[kPlayers][kRounds] = {};
    bool valid[kPlayers][kRounds] = {};

    std::string toText() const;
    /// Reads a text of toText; false, and `game` untouched, for anything else: another version, a
    /// value out of its range, a missing or extra field, a number that is not one.
    static bool fromText(const std::string& text, SavedGame& game);
    /// Moves on to the turn after this one; false when that turn would be past the last round.
    bool advance();
};
