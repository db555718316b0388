#pragma once
#include "engine/Types.h"

namespace kite {
class Node;
}

// The row of the classic game's players' heads on the main and classic pages, glancing into the
// camera now and then; only the heads of the chosen number of players are shown.
class PlayerHeads {
public:
    static constexpr int kFirstTag = 33;

    /// Replaces the row on `page`: at 0.7 of the window height for the main page (0), 0.58 for the
    /// classic page (12), 0.5 for any other.
    static void drawHeads(kite::Node* page, int pageNumber, kite::Size window);
};
