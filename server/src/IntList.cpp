/*
 * Turns lists of whole numbers into comma-separated text and back; an empty list and an empty text
 * stand for each other.
 */
#include "IntList.h"

#include <charconv>

namespace vorlo::server {

std::string joinInts(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += std::to_string(values[i]);
    }
    return out;
}

std::optional<std::vector<int>> splitInts(const std::string& text) {
    std::vector<int> values;
    if (text.empty()) {
        return values;
    }
    const char* p = text.data();
    const char* end = p + text.size();
    while (true) {
        int v = 0;
        // For "101,102" next stops at the comma and p moves past it. In "101," p then equals end,
        // no digits are found and the whole text is refused, as are spaces.
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || next == p) {
            return std::nullopt;
        }
        values.push_back(v);
        if (next == end) {
            return values;
        }
        if (*next != ',') {
            return std::nullopt;
        }
        p = next + 1;
    }
}

} // namespace vorlo::server
