#pragma once
#include "engine/Types.h"

// Where the site layer and the figure go for a jumper at hill position (x, y): the figure keeps a
// fixed place on screen while the world moves under it, left of and above the centre far from the
// landing zone, sliding to (W/2, H/3) as it reaches the landing end and staying there beyond it.
struct ViewFollowing {
    kite::Vec2 siteLayer;
    kite::Vec2 figure;

    /// The placement for the jumper at (x, y) on a hill whose landing zone ends at `landingEndX`,
    /// in a visible area of `visible` points.
    static ViewFollowing place(float x, float y, float landingEndX, kite::Size visible);
};
