#include "engine/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace kite {

namespace {
// Digits, one point, an exponent with its own sign: nothing strtod would read besides (space,
// '+', hexadecimal, words).
bool plain(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool exponentSign =
            (c == '+' || c == '-') && i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E');
        const bool sign = c == '-' && i == 0;
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || sign || exponentSign)) {
            return false;
        }
    }
    return true;
}

// The game never leaves the C locale, whose decimal point is '.'.
template <typename T> bool read(const std::string& text, T& out, T (*convert)(const char*, char**)) {
    if (!plain(text)) {
        return false;
    }
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const T value = convert(begin, &end);
    if (end != begin + text.size() || errno == ERANGE || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}
} // namespace

bool DecimalText::parse(const std::string& text, double& out) {
    return read<double>(text, out, std::strtod);
}

bool DecimalText::parse(const std::string& text, float& out) {
    return read<float>(text, out, std::strtof);
}

} // namespace kite
