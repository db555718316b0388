#pragma once
#include <string>
#include <vector>

namespace kite {
class Sprite;
}

// A player's head that looks ahead and now and then glances into the camera for one frame time.
class HeadGlance {
public:
    static constexpr unsigned kRepeats = 999;

    /// The frames of one pass: int(2 + 2 r1), int(2 + 4 r2) and int(2 + 6 r3) front looks, each
    /// followed by one camera look, all of the head the player wears.
    static std::vector<std::string> frames(int player, double r1, double r2, double r3);
    /// The figure's idle glance for that player: 1 s per frame; draws r1, r2, r3.
    static void lookToCameraSometimes(kite::Sprite* head, int player);
    /// The heads row's glance: shows the front look, then 0.5 + r s per frame; draws r, r1, r2, r3.
    static void animatePlayerHead(kite::Sprite* head, int player);
};
