#include "online/StartTournament.h"

#include <charconv>
#include <cstring>

namespace {
std::optional<int>& wanted() {
    static std::optional<int> id;
    return id;
}
} // namespace

bool StartTournament::take(std::vector<char*>& args, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        if (std::strcmp(args[i], "--tournament") != 0) {
            continue;
        }
        int id = 0;
        const char* text = i + 1 < args.size() ? args[i + 1] : "";
        const char* end = text + std::strlen(text);
        const auto [at, ec] = std::from_chars(text, end, id);
        if (*text == '\0' || ec != std::errc() || at != end || id < 1) {
            error = "--tournament needs a tournament's number (1 or more)";
            return false;
        }
        wanted() = id;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

std::optional<int> StartTournament::pending() {
    return wanted();
}

void StartTournament::done() {
    wanted().reset();
}
