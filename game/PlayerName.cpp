/*
 * Turns typed text into a player name, counting UTF-8 sequences rather than bytes, and supplies
 * the numbered text for an empty one.
 */
#include "game/PlayerName.h"

namespace {
// The length of the UTF-8 sequence that starts with `lead`, or 0 if it cannot start one.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}
} // namespace

std::string PlayerName::clean(const std::string& text) {
    std::string out;
    int characters = 0;
    for (size_t i = 0; i < text.size() && characters < kMaxLength;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t n = sequenceLength(lead);
        for (size_t k = 1; n > 0 && k < n; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                n = 0;
            }
        }
        // A bad lead or a missing continuation byte skips one byte only, so what follows is read
        // afresh: of the bytes C3 41 the C3 goes and the A stays.
        if (n == 0) {
            ++i;
            continue;
        }
        const bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
        // Characters skipped here do not count towards kMaxLength.
        if (!control && !(lead == ' ' && out.empty())) {
            out.append(text, i, n);
            ++characters;
        }
        i += n;
    }
    // Runs after the cut, so a name whose twelfth character is a space comes out shorter.
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

std::string PlayerName::shown(const std::string& name, int player) {
    return name.empty() ? "PLAYER " + std::to_string(player + 1) : name;
}
