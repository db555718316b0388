#pragma once
#include "engine/Node.h"
#include "engine/Types.h"

#include <functional>
#include <vector>

// Keeps nodes where they belong on a screen whose size changes: each node followed has a rule that
// places it for a visible area, run when it is followed and again on every relayout. Passing texts
// that nobody follows can be stretched along, keeping their place as fractions of the screen.
class ScreenFollower {
public:
    using Placer = std::function<kite::Vec2(kite::Size)>;
    /// Places `node` by `placer` now and on every relayout; the node must outlive the follower's use.
    void follow(kite::Node* node, Placer placer);
    /// Places every followed node for the visible area `now`.
    void relayout(kite::Size now);
    /// Moves each child of `root` from its place on a screen of size `from` to the same fractions
    /// of `to`.
    static void stretch(kite::Node* root, kite::Size from, kite::Size to);

private:
    std::vector<std::pair<kite::Node*, Placer>> _followed;
};
