/*
 * Turns the settings map into one text file and back, refusing the whole file at the first thing
 * that does not fit. encode() writes each value through valueText() and escapeInto(), then
 * measures and checksums what it has built to form the last line. decode() checks that last line
 * first, then the header, and only then hands lines to parseLine(), which uses unescape() and
 * parseValue(). The two directions must change together, or files already saved stop loading.
 */
#include "services/SettingsCodec.h"

#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kite {

namespace {

constexpr std::string_view kHeader = "kite-settings 1\n";

// Spaces are escaped only in keys, because the first space after the key ends it; the value runs
// to the line's end. Key "high score" with string "a b" becomes: s high\sscore a b
void escapeInto(std::string& out, std::string_view text, bool escapeSpace) {
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case ' ':
            out += escapeSpace ? "\\s" : " ";
            break;
        default:
            out += c;
        }
    }
}

bool unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            return false;
        }
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 's':
            out += ' ';
            break;
        default:
            return false;
        }
    }
    return true;
}

// The type letter and the text of a value.
std::pair<char, std::string> valueText(const Settings::Value& value) {
    char buffer[32];
    // The cases follow the order of types in Settings::Value: bool, int, float, string. A change
    // of that order would make std::get throw here.
    switch (value.index()) {
    case 0:
        return {'b', std::get<bool>(value) ? "1" : "0"};
    case 1:
        std::snprintf(buffer, sizeof buffer, "%d", std::get<int>(value));
        return {'i', buffer};
    case 2:
        // Nine significant digits bring every float back bit for bit.
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(std::get<float>(value)));
        return {'f', buffer};
    default:
        return {'s', std::get<std::string>(value)};
    }
}

bool parseValue(char type, const std::string& text, Settings::Value& value) {
    errno = 0;
    char* end = nullptr;
    switch (type) {
    case 'b':
        if (text != "0" && text != "1") {
            return false;
        }
        value = text == "1";
        return true;
    case 'i': {
        long v = std::strtol(text.c_str(), &end, 10);
        // For empty text strtol also leaves end at the terminator, hence the separate test. Where
        // long has 64 bits, 3000000000 sets no errno and only the range test refuses it.
        if (text.empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
            return false;
        }
        value = static_cast<int>(v);
        return true;
    }
    case 'f': {
        float v = std::strtof(text.c_str(), &end);
        // errno is left out here: strtof may report a range error for a very small float that
        // valueText() wrote.
        if (text.empty() || *end != '\0') {
            return false;
        }
        value = v;
        return true;
    }
    case 's':
        value = text;
        return true;
    default:
        return false;
    }
}

bool parseLine(std::string_view line, Settings::Values& out) {
    if (line.size() < 3 || line[1] != ' ') {
        return false;
    }
    size_t keyEnd = line.find(' ', 2);
    if (keyEnd == std::string_view::npos) {
        return false;
    }
    std::string key;
    std::string text;
    Settings::Value value;
    if (!unescape(line.substr(2, keyEnd - 2), key) || key.empty() ||
        !unescape(line.substr(keyEnd + 1), text) || !parseValue(line[0], text, value)) {
        return false;
    }
    // emplace() does not replace, so a key that appears twice fails the file.
    return out.emplace(std::move(key), std::move(value)).second;
}

} // namespace

uint32_t SettingsCodec::crc32(std::string_view bytes) {
    // Built on the first call: entry n holds the eight shift steps for one byte, done in advance,
    // lowest bit first.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string SettingsCodec::encode(const Settings::Values& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        auto [type, text] = valueText(value);
        out += type;
        out += ' ';
        escapeInto(out, key, true);
        out += ' ';
        escapeInto(out, text, false);
        out += '\n';
    }
    char trailer[64];
    // Size and checksum are taken before the trailer is appended. An empty store has only the
    // 16-byte header, so its trailer starts "end 0 16".
    std::snprintf(trailer, sizeof trailer, "end %zu %zu %08" PRIx32 "\n", values.size(), out.size(),
                  crc32(out));
    return out + trailer;
}

bool SettingsCodec::decode(std::string_view text, Settings::Values& out, std::string& why) {
    if (text.empty()) {
        why = "empty";
        return false;
    }
    if (text.back() != '\n') {
        why = "cut short";
        return false;
    }
    // Starting two from the end skips the final line break, so this finds the one before the last
    // line.
    size_t trailerAt = text.rfind('\n', text.size() - 2);
    trailerAt = trailerAt == std::string_view::npos ? 0 : trailerAt + 1;
    std::string_view body = text.substr(0, trailerAt);
    std::string trailer(text.substr(trailerAt));
    size_t count = 0;
    size_t length = 0;
    uint32_t crc = 0;
    int used = 0;
    // %n stores how much was consumed and is not counted in the 3; comparing it with the size
    // refuses extra text.
    if (std::sscanf(trailer.c_str(), "end %zu %zu %8" SCNx32 "\n%n", &count, &length, &crc, &used) != 3 ||
        static_cast<size_t>(used) != trailer.size()) {
        why = "no trailer";
        return false;
    }
    if (length != body.size() || crc != crc32(body)) {
        why = "length or checksum wrong";
        return false;
    }
    if (body.substr(0, kHeader.size()) != kHeader) {
        why = "unknown header";
        return false;
    }
    Settings::Values values;
    size_t at = kHeader.size();
    while (at < body.size()) {
        // The body is cut just after a line break, so each search finds one.
        size_t lineEnd = body.find('\n', at);
        if (!parseLine(body.substr(at, lineEnd - at), values)) {
            why = "bad entry";
            return false;
        }
        at = lineEnd + 1;
    }
    if (values.size() != count) {
        why = "entry count wrong";
        return false;
    }
    out = std::move(values);
    return true;
}

} // namespace kite
