#pragma once
#include "engine/MenuItem.h"

#include <functional>
#include <span>

class PageNavigator;

// A row of round choices with their numbers (or names), as the classic page offers players and rounds:
// the chosen one a green circle with a white number, the others a grey number on an invisible
// (but tappable) circle.
class ChoiceRow {
public:
    using OnChoice = std::function<void(kite::MenuItem*, int)>;

    /// How a row is spaced and sized, and what its numbers read.
    struct Look {
        /// Distance between choices, as a fraction of the width.
        float step = 0.09f;
        /// Size of the circles, times the game's UI scale.
        float scale = 1;
        /// Added to a choice to give its number (1 shows the choices 0 to 3 as "1" to "4").
        int numberOffset = 0;
        /// The text of each choice in place of its number, when given (one per choice).
        std::span<const char* const> names;
    };

    /// Replaces the row tagged `menuTag` / `digitTag` in the page layer by a fresh one centred at
    /// (x, y).
    static void build(PageNavigator* layer, std::span<const int> choices, int selected, float x, float y,
                      int menuTag, int digitTag, const OnChoice& onChoice, Look look);
    static void build(PageNavigator* layer, std::span<const int> choices, int selected, float x, float y,
                      int menuTag, int digitTag, const OnChoice& onChoice) {
        build(layer, choices, selected, x, y, menuTag, digitTag, onChoice, Look{});
    }
};
