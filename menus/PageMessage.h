#pragma once
#include "engine/Types.h"

#include <string>

namespace kite {
class Label;
class Node;
} // namespace kite

// A short red message over a page that fades in, stays a while, fades out and goes.
class PageMessage {
public:
    static constexpr int kOrder = 113;

    /// Shows `text` centred at (0.5, `heightFactor`) of the window on `parent`, in "Dosis-Bold.otf"
    /// 12 red: fades in over 0.3 s, stays `stay` seconds, fades out over 1 s and is removed.
    static kite::Label* show(kite::Node* parent, const std::string& text, kite::Size window,
                             float heightFactor = 0.8f, float stay = 3.0f);
};
