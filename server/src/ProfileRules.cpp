/*
 * Checks the text fields of a player's profile and folds nicknames and e-mail addresses into keys
 * for comparing without regard to case. The checks only answer yes or no and change nothing. The
 * folding assumes text that has already passed its check, since it looks at bytes and does not
 * decode them.
 */
#include "ProfileRules.h"

#include "Utf8.h"

#include <cstring>

namespace vorlo::server::ProfileRules {

namespace {

// Counted in code points, while the two limits below count bytes: 25 times Š is 50 bytes and still
// fits.
constexpr size_t kMaxNameLength = 25;
constexpr size_t kMaxEmailLength = 60;
constexpr size_t kMaxCountryBytes = 64;

bool asciiWordChar(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Š š Ž ž Č č
bool extraLetter(char32_t c) {
    return c == 0x160 || c == 0x161 || c == 0x17D || c == 0x17E || c == 0x10C || c == 0x10D;
}

// Bytes outside A to Z pass unchanged, so the parts of a multi-byte character survive, whatever
// the locale.
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool validName(std::string_view text) {
    auto points = decodeUtf8(text);
    if (!points || points->empty() || points->size() > kMaxNameLength) {
        return false;
    }
    for (char32_t c : *points) {
        if (!asciiWordChar(c) && !extraLetter(c)) {
            return false;
        }
    }
    return true;
}

// The whole text as "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4}", the game's own check.
bool validEmail(std::string_view text) {
    if (text.empty() || text.size() > kMaxEmailLength) {
        return false;
    }
    // This finds the first @; a second one lands in the domain, where the loop below refuses it.
    size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos) {
        return false;
    }
    for (char c : text.substr(0, at)) {
        if (!asciiWordChar(static_cast<unsigned char>(c)) && !std::strchr(".%+-", c)) {
            return false;
        }
    }
    std::string_view domain = text.substr(at + 1);
    for (char c : domain) {
        bool letterOrDigit = asciiWordChar(static_cast<unsigned char>(c)) && c != '_';
        if (!letterOrDigit && c != '.' && c != '-') {
            return false;
        }
    }
    // Only the last dot can start an ending of letters alone.
    size_t dot = domain.rfind('.');
    // A dot at the start would leave the domain without the character required before its ending.
    if (dot == std::string_view::npos || dot == 0) {
        return false;
    }
    std::string_view ending = domain.substr(dot + 1);
    // "mail.example.info" passes with the 4 letters of "info"; "example.museum" fails with 6.
    if (ending.size() < 2 || ending.size() > 4) {
        return false;
    }
    for (char c : ending) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return false;
        }
    }
    return true;
}

bool validCountry(std::string_view text) {
    if (text.empty() || text.size() > kMaxCountryBytes) {
        return false;
    }
    auto points = decodeUtf8(text);
    if (!points) {
        return false;
    }
    // Refuses control characters, both those below the space and those from 0x7F to 0x9F; other
    // letters of any script pass.
    for (char32_t c : *points) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            return false;
        }
    }
    return true;
}

bool validSecret(std::string_view text) {
    if (text.size() < 16 || text.size() > 64) {
        return false;
    }
    for (char c : text) {
        if (!asciiWordChar(static_cast<unsigned char>(c)) && c != '-') {
            return false;
        }
    }
    return true;
}

// Folds exactly the letters validName accepts, so "ŠKODA_7" and "škoda_7" give the same key.
// Allowing another non-ASCII letter there needs its capital added here.
std::string nicknameKey(std::string_view nickname) {
    std::string key;
    for (size_t i = 0; i < nickname.size(); ++i) {
        char c = nickname[i];
        // The capitals Š Ž (C5 A0, C5 BD) and Č (C4 8C) fold to the next code point, their small letter.
        bool capital = i + 1 < nickname.size() &&
                       ((c == '\xC5' && (nickname[i + 1] == '\xA0' || nickname[i + 1] == '\xBD')) ||
                        (c == '\xC4' && nickname[i + 1] == '\x8C'));
        // Both bytes are consumed at once: C5 A0 becomes C5 A1, and the extra step of i keeps the
        // second byte from being added again.
        if (capital) {
            key += c;
            key += static_cast<char>(nickname[i + 1] + 1);
            ++i;
        } else {
            key += asciiLower(c);
        }
    }
    return key;
}

std::string emailKey(std::string_view email) {
    std::string key;
    for (char c : email) {
        key += asciiLower(c);
    }
    return key;
}

} // namespace vorlo::server::ProfileRules
