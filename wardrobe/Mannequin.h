#pragma once
#include <memory>

namespace kite {
class Node;
class Sprite;
} // namespace kite

// A player standing in full outfit on a page: the suit's body layers, the start number (or the
// suit's own label), the worn skis and the worn head glancing into the camera now and then.
class Mannequin {
public:
    static constexpr int kRootTag = 15;
    static constexpr int kCircleTag = 16;
    static constexpr int kRootOrder = 201;

    /// The mannequin of a player 0..3 with its feet at (x, y), unparented. The root is the empty rig
    /// frame scaled by 1.5 times the game's UI scale.
    static std::shared_ptr<kite::Sprite> createMannequin(int player, float x, float y);
    /// Replaces the mannequin and the light blue circle behind it on `page`.
    static void showMannequin(kite::Node* page, int player, float x, float y);
};
