#pragma once
#include "engine/MenuItem.h"

#include <functional>
#include <span>

class NavigationLayer;

// A row of four round choices with their numbers, as the classic page offers players and rounds:
// the chosen one a green circle with a white number, the others a grey number on an invisible
// (but tappable) circle.
class ChoiceRow {
public:
    using OnChoice = std::function<void(kite::MenuItem*, int)>;

    /// Replaces the row tagged `menuTag` / `digitTag` in the page layer by a fresh one centred at
    /// (x, y), 0.09 of the width between choices.
    static void build(NavigationLayer* layer, std::span<const int> choices, int selected, float x, float y,
                      int menuTag, int digitTag, const OnChoice& onChoice);
};
