/*
 * Turns the words after a command into a map from name to value and hands the values out by kind.
 * number, when and ids all fetch through text, which removes the option it finds, so done() sees
 * just what no getter asked for and has to be called after the last of them.
 */
#include "AdminOptions.h"

#include "IntList.h"
#include "TimeSpec.h"
#include "Utf8.h"

#include <charconv>

namespace vorlo::server {

AdminOptions::AdminOptions(const std::vector<std::string>& args, size_t from, int64_t now) : now_(now) {
    for (size_t i = from; i < args.size(); i += 2) {
        if (args[i].rfind("--", 0) != 0 || i + 1 >= args.size()) {
            throw UsageError("expected --option value, got " + args[i]);
        }
        // A repeated option overwrites the earlier one, so the last value counts.
        o_[args[i].substr(2)] = args[i + 1];
    }
}

std::string AdminOptions::text(const std::string& name, bool required, const std::string& fallback) {
    auto found = o_.find(name);
    if (found == o_.end()) {
        if (required) {
            throw UsageError("--" + name + " is required");
        }
        return fallback;
    }
    // Copied before the erase, which would leave a reference into the map dangling.
    std::string v = found->second;
    o_.erase(found);
    if (!decodeUtf8(v)) {
        throw UsageError("--" + name + " is not UTF-8 text");
    }
    return v;
}

int64_t AdminOptions::number(const std::string& name, bool required, int64_t fallback) {
    std::string v = text(name, required, std::to_string(fallback));
    int64_t n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character that is no digit: 12x yields 12 with end before the
    // x, and the comparison with the end of the text refuses it.
    if (ec != std::errc() || end != v.data() + v.size() || v.empty()) {
        throw UsageError("--" + name + " needs a whole number");
    }
    return n;
}

int64_t AdminOptions::when(const std::string& name, bool required, const std::string& fallback) {
    std::string v = text(name, required, fallback);
    auto t = parseTimeSpec(v, now_);
    if (!t) {
        throw UsageError("--" + name + ": not a time: " + v);
    }
    return *t;
}

std::vector<int> AdminOptions::ids(const std::string& name, bool required) {
    auto v = splitInts(text(name, required));
    if (!v) {
        throw UsageError("--" + name + " needs ids like 101,102");
    }
    return *v;
}

void AdminOptions::done() const {
    if (!o_.empty()) {
        throw UsageError("unknown option --" + o_.begin()->first);
    }
}

} // namespace vorlo::server
