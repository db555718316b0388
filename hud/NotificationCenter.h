#pragma once
#include "engine/Node.h"

#include <string>

// Short red messages on a pale band, drawn above every layer, gone after five seconds.
class NotificationCenter {
public:
    /// Draw orders of the band and of the text in the scene, above the menu pages.
    static constexpr int kBandOrder = 998;
    static constexpr int kTextOrder = 999;

    /// Shows `text` (it may hold line breaks) at `heightFactor` of the window height, in `parent`.
    /// Nothing is queued: notifications asked for together show together.
    static void show(kite::Node* parent, const char* text, float heightFactor);
    /// The daily-bonus text for a (days, points) payload, or empty when either is under 1 once
    /// truncated to whole numbers.
    static std::string dailyRewardText(float days, float points);
    /// The text of the penalty for a clock turned back.
    static std::string cheatingPenaltyText();
};
