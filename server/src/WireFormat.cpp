/*
 * Extracts single fields from raw form or query text. rawField finds the still encoded value, and
 * the two field readers differ in how they decode it: dataField takes Base64, formField
 * percent-encoding. Both give nothing for a missing field and for one that does not decode.
 */
#include "WireFormat.h"

#include "engine/Base64.h"

namespace vorlo::server::WireFormat {

namespace {

// The raw value of the first field called name.
std::optional<std::string_view> rawField(std::string_view form, std::string_view name) {
    while (!form.empty()) {
        size_t amp = form.find('&');
        std::string_view item = form.substr(0, amp);
        // The character after the name must be "=", so "database=x" does not match "data". "data="
        // does match and gives an empty value.
        if (item.size() > name.size() && item.substr(0, name.size()) == name && item[name.size()] == '=') {
            return item.substr(name.size() + 1);
        }
        if (amp == std::string_view::npos) {
            break;
        }
        form.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

// Returns -1 for a character that is no hex digit, which keeps it apart from the digit 0.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<std::string> dataField(std::string_view raw) {
    auto value = rawField(raw, "data");
    if (!value) {
        return std::nullopt;
    }
    std::string text(*value);
    for (char& c : text) {
        if (c == ' ') {
            c = '+';
        }
    }
    std::string decoded;
    if (!kite::base64Decode(text, decoded)) {
        return std::nullopt;
    }
    return decoded;
}

std::string_view rawQuery(std::string_view target) {
    size_t q = target.find('?');
    // An empty result makes rawField find no field, so a target without a query needs no special
    // case.
    return q == std::string_view::npos ? std::string_view() : target.substr(q + 1);
}

std::optional<std::string> formField(std::string_view form, std::string_view name) {
    auto value = rawField(form, name);
    if (!value) {
        return std::nullopt;
    }
    std::string out;
    for (size_t i = 0; i < value->size(); ++i) {
        char c = (*value)[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the value: "%4" is refused, while "%41" gives 4 * 16 + 1
            // = 65, the letter A.
            int hi = i + 2 < value->size() ? hexValue((*value)[i + 1]) : -1;
            int lo = i + 2 < value->size() ? hexValue((*value)[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace vorlo::server::WireFormat
