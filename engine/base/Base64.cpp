/*
 * Converts bytes to Base64 text padded with = and back, where decoding accepts just the form that
 * encoding produces. Both directions work through a 24-bit group, three bytes against four
 * characters, and share one alphabet, which decoding reads through a reverse table built on first
 * use.
 */
#include "engine/Base64.h"

#include <array>

namespace kite {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of each character, or -1.
const std::array<int, 256>& values() {
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t;
        t.fill(-1);
        for (int i = 0; i < 64; ++i) {
            t[static_cast<unsigned char>(kAlphabet[i])] = i;
        }
        return t;
    }();
    return table;
}
} // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t left = bytes.size() - i;
        uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (left > 1) {
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        if (left > 2) {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

bool base64Decode(std::string_view text, std::string& out) {
    if (text.size() % 4 != 0) {
        return false;
    }
    std::string result;
    result.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        size_t padding = 0;
        if (last) {
            padding = text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0;
        }
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            // Padding places count as zero bits; an = anywhere else has no table entry, so it
            // yields -1 and fails.
            int v = k >= 4 - padding ? 0 : values()[static_cast<unsigned char>(text[i + k])];
            if (v < 0) {
                return false;
            }
            group = group << 6 | static_cast<uint32_t>(v);
        }
        // Bits below the last whole byte must be zero in the canonical form.
        if ((padding == 1 && (group & 0xFF)) || (padding == 2 && (group & 0xFFFF))) {
            // TR== gives the group 0x4D1000, whose low 16 bits are not zero; TQ==, for the same
            // byte, gives 0x4D0000 and passes.
            return false;
        }
        result += static_cast<char>(group >> 16);
        if (padding < 2) {
            result += static_cast<char>(group >> 8 & 0xFF);
        }
        if (padding < 1) {
            result += static_cast<char>(group & 0xFF);
        }
    }
    // Assigned after the last group passes, so a failed call leaves out unchanged; empty text
    // succeeds with an empty result.
    out = std::move(result);
    return true;
}

} // namespace kite
