#pragma once
#include "engine/Label.h"
#include "engine/Types.h"

#include <memory>
#include <string>

// The looks every text of the in-game overlay shares: fonts, colours, the label factory.
namespace HudStyle {

inline constexpr const char* kBold = "Dosis-Bold.otf";
inline constexpr const char* kRegular = "Dosis-Regular.otf";

inline constexpr kite::Color3 kDarkGrey{34, 34, 34};
inline constexpr kite::Color3 kGreen{152, 197, 60};
inline constexpr kite::Color3 kRed{225, 57, 82};
inline constexpr kite::Color3 kIconBlue{84, 119, 191};
inline constexpr kite::Color3 kBarGrey{128, 128, 128};

/// A label in `font` at `size`, tinted `color`, with that alignment and anchor, at `position`.
std::shared_ptr<kite::Label> makeLabel(const std::string& text, const char* font, float size,
                                       kite::Color3 color, kite::TextAlign align, kite::Vec2 anchor,
                                       kite::Vec2 position);

/// printf into a text of at most 999 bytes, the size of every on-screen text buffer.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// The visible area in points, read now.
kite::Size screen();

} // namespace HudStyle
