#include "engine/InputScript.h"

#include "engine/DecimalText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

namespace kite {

namespace {
std::vector<std::string> splitColons(const std::string& item, size_t maxParts) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() + 1 < maxParts) {
        size_t colon = item.find(':', start);
        if (colon == std::string::npos) {
            break;
        }
        parts.push_back(item.substr(start, colon - start));
        start = colon + 1;
    }
    parts.push_back(item.substr(start));
    return parts;
}

bool toInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool toFloat(const std::string& s, float& out) {
    return DecimalText::parse(s, out);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool unescape(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        int hi = i + 2 < in.size() ? hexDigit(in[i + 1]) : -1;
        int lo = i + 2 < in.size() ? hexDigit(in[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            return false;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

bool parseItem(const std::string& item, InputItem& out, std::string& why) {
    std::vector<std::string> parts = splitColons(item, 3);
    if (parts.size() < 2 || !toInt(parts[0], out.frame) || out.frame < 0) {
        why = "expected FRAME:ACTION with FRAME a whole number from 0";
        return false;
    }
    const std::string& action = parts[1];
    std::string rest = parts.size() > 2 ? parts[2] : "";
    if (action == "down" || action == "move") {
        out.kind = action == "down" ? InputItem::Kind::Down : InputItem::Kind::Move;
        std::vector<std::string> xy = splitColons(rest, 2);
        if (parts.size() < 3 || xy.size() != 2 || !toFloat(xy[0], out.point.x) ||
            !toFloat(xy[1], out.point.y)) {
            why = "expected " + action + ":X:Y with X and Y in design points";
            return false;
        }
        return true;
    }
    if (action == "up") {
        out.kind = InputItem::Kind::Up;
        if (parts.size() > 2) {
            why = "up takes no position";
            return false;
        }
        return true;
    }
    if (action == "key") {
        out.kind = InputItem::Kind::Key;
        out.key = InputScript::keyByName(rest);
        if (out.key == Key::Unknown) {
            why = "unknown key name \"" + rest + "\"";
            return false;
        }
        return true;
    }
    if (action == "text") {
        out.kind = InputItem::Kind::Text;
        if (parts.size() < 3 || !unescape(rest, out.text)) {
            why = "expected text:TEXT (%XX escapes allowed)";
            return false;
        }
        return true;
    }
    why = "unknown action \"" + action + "\" (down, move, up, key, text)";
    return false;
}
} // namespace

bool InputScript::parse(const std::string& script, std::vector<InputItem>& out, std::string& error) {
    out.clear();
    // Items are separated by white space as the C locale knows it.
    const char* const space = " \t\n\v\f\r";
    for (size_t at = script.find_first_not_of(space); at != std::string::npos;
         at = script.find_first_not_of(space, at)) {
        const size_t end = std::min(script.find_first_of(space, at), script.size());
        const std::string item = script.substr(at, end - at);
        at = end;
        InputItem parsed;
        std::string why;
        if (!parseItem(item, parsed, why)) {
            error = "bad input item \"" + item + "\": " + why;
            out.clear();
            return false;
        }
        out.push_back(parsed);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const InputItem& a, const InputItem& b) { return a.frame < b.frame; });
    return true;
}

Key InputScript::keyByName(const std::string& name) {
    static const std::map<std::string, Key> keys = {
        {"back", Key::Back},     {"escape", Key::Back},  {"esc", Key::Back},
        {"quit", Key::Quit},     {"space", Key::Space},  {"up", Key::Up},
        {"down", Key::Down},     {"left", Key::Left},    {"right", Key::Right},
        {"return", Key::Return}, {"enter", Key::Return}, {"backspace", Key::Backspace},
        {"delete", Key::Delete}, {"home", Key::Home},    {"end", Key::End},
        {"tab", Key::Tab},       {"r", Key::R},          {"f11", Key::F11},
    };
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    auto it = keys.find(lower);
    return it == keys.end() ? Key::Unknown : it->second;
}

} // namespace kite
