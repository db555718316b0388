#pragma once
#include <string>

// The name a hot-seat player types: at most kMaxLength characters of one line, kept as the player
// typed it; a player without one is shown as "PLAYER n".
class PlayerName {
public:
    static constexpr int kMaxLength = 12;

    /// The text as a name: control characters and broken UTF-8 dropped, spaces at either end
    /// trimmed, cut to kMaxLength characters.
    static std::string clean(const std::string& text);
    /// What the pages show for player 0..3: the name, or "PLAYER n" when it is empty.
    static std::string shown(const std::string& name, int player);
};
