#pragma once
#include "engine/Node.h"

#include <string>
#include <vector>

// The texts at the bottom left of the overlay: who jumps in which round before the jump, the
// style marks and the score after it, and the blinking "TAP TO CONTINUE".
class StandingsBoard {
public:
    /// What a landed jump shows.
    struct Result {
        /// True in a classic game; tournament jumps show one score instead of round and total.
        bool classic = true;
        /// The five judges' marks; a dropped mark is stored negated.
        float marks[5] = {};
        /// Points of this jump.
        float score = 0;
        /// Classic games: the player's points summed over every round of the game.
        float total = 0;
    };

    /// Adds up to three lines (player, game, round) to `messageLayer`, each in its own row, fading
    /// in one after another; an empty line leaves its row empty.
    static void showRoundInfo(kite::Node* messageLayer, const std::vector<std::string>& lines);
    /// Adds the marks, the score and the prompt to continue to `messageLayer`.
    static void showResult(kite::Node* messageLayer, const Result& result);
};
