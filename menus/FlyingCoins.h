#pragma once
#include "engine/Types.h"

namespace kite {
class Node;
}

// Money paid out shown as coins that fly from the share button towards the upper left and vanish.
class FlyingCoins {
public:
    static constexpr int kOrder = 203;

    /// n red "©" coins on `layer`, each starting at (w - u, 0.45 h) and moving for 2 s to a random
    /// point of the upper left half while it fades in over 0.5 s and out over 1 s. Nothing for n < 1.
    static void showMoneyAdded(kite::Node* layer, int n, kite::Size window, float unit);
};
