#include "online/ProfileValidator.h"

// GCC 12 reports maybe-uninitialized members inside the standard library's regex automaton when
// the sanitizers are on; the code is the library's and the warning a false alarm.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

bool ProfileValidator::isValidEmail(const std::string& text) {
    static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}",
                                    std::regex::ECMAScript);
    return !text.empty() && std::regex_match(text, pattern);
}

bool ProfileValidator::isValidName(const std::string& text) {
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++characters) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
            ++at;
            continue;
        }
        // Š š (C5 A0, C5 A1), Ž ž (C5 BD, C5 BE), Č č (C4 8C, C4 8D): the only letters of two bytes.
        if (at + 1 >= text.size()) {
            return false;
        }
        const unsigned char next = static_cast<unsigned char>(text[at + 1]);
        const bool extra = (c == 0xC5 && (next == 0xA0 || next == 0xA1 || next == 0xBD || next == 0xBE)) ||
                           (c == 0xC4 && (next == 0x8C || next == 0x8D));
        if (!extra) {
            return false;
        }
        at += 2;
    }
    return characters >= 1 && characters <= kMaxNameLength;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
