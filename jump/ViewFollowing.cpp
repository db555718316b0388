/*
 * Turns the distance left to the landing end into two offsets, applied alike to site layer and
 * figure so they stay aligned.
 */
#include "jump/ViewFollowing.h"

#include <algorithm>

ViewFollowing ViewFollowing::place(float x, float y, float landingEndX, kite::Size visible) {
    const float W = visible.width;
    const float H = visible.height;
    const float a = landingEndX - x;
    // With W = 480 and 6 units left, u is 240 * 6 / 12 = 120; beyond the landing end it stays 0.
    const float u = std::max(0.0f, (W / 2) * a / 12);
    const float v = std::max(0.0f, (H / 2) * a / 12);
    ViewFollowing view;
    view.siteLayer = {W / 2 - 600 * x - u, H / 2 - 60 * y + v - H / 6};
    view.figure = {W / 2 - u, H / 2 + v - H / 6};
    return view;
}
