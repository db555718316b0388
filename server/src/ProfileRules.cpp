#include "ProfileRules.h"

#include "Utf8.h"

#include <regex>

namespace vorlo::server::ProfileRules {

namespace {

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

bool validEmail(std::string_view text) {
    // The length cap comes first: it also bounds the regular expression's work.
    if (text.empty() || text.size() > kMaxEmailLength) {
        return false;
    }
    static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}",
                                    std::regex::ECMAScript);
    return std::regex_match(text.begin(), text.end(), pattern);
}

bool validCountry(std::string_view text) {
    if (text.empty() || text.size() > kMaxCountryBytes) {
        return false;
    }
    auto points = decodeUtf8(text);
    if (!points) {
        return false;
    }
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

std::string nicknameKey(std::string_view nickname) {
    std::string key;
    for (size_t i = 0; i < nickname.size(); ++i) {
        char c = nickname[i];
        // The capitals Š Ž (C5 A0, C5 BD) and Č (C4 8C) fold to the next code point, their small letter.
        bool capital = i + 1 < nickname.size() &&
                       ((c == '\xC5' && (nickname[i + 1] == '\xA0' || nickname[i + 1] == '\xBD')) ||
                        (c == '\xC4' && nickname[i + 1] == '\x8C'));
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
