#pragma once
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "hud/HudStyle.h"

#include <memory>
#include <string>

// The looks the menu pages share: fonts and colours (the HUD's, plus the pages' own) and the label
// factory every page uses.
namespace MenuStyle {

using HudStyle::format;
using HudStyle::kBarGrey;
using HudStyle::kBold;
using HudStyle::kDarkGrey;
using HudStyle::kGreen;
using HudStyle::kIconBlue;
using HudStyle::kRed;
using HudStyle::kRegular;

inline constexpr kite::Color3 kMidGrey{60, 60, 60};
inline constexpr kite::Color3 kPaleBlue{172, 224, 249};
inline constexpr kite::Color3 kWhite{255, 255, 255};
inline constexpr kite::Color4 kPageBackground{240, 240, 240, 255};

/// Adds a label to `parent` at `position` with that anchor; lines align as `align`.
kite::Label* addLabel(kite::Node* parent, const std::string& text, const char* font, float size,
                      kite::Color3 color, int drawOrder, kite::Vec2 position,
                      kite::Vec2 anchor = {0.5f, 0.5f}, kite::TextAlign align = kite::TextAlign::Center);

/// Shrinks the label, keeping its proportions, so that it is at most `width` points wide.
void fitWidth(kite::Label* label, float width);

} // namespace MenuStyle
