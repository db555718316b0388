/*
 * Parses the tournament number from the command line and keeps it in one function-local static
 * until it is marked done. take fills it, pending reads it without clearing it, and done empties
 * it.
 */
#include "online/StartTournament.h"

#include "engine/OptionArgs.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>

namespace {
std::optional<int>& wanted() {
    static std::optional<int> id;
    return id;
}
} // namespace

bool StartTournament::take(std::vector<char*>& args, std::string& error) {
    std::optional<std::string> text;
    const bool taken = kite::OptionArgs::take(args, "--tournament", text);
    // Option not given: this is no error, and the stored id stays as it was.
    if (taken && !text) {
        return true;
    }
    int id = 0;
    const char* begin = taken ? text->c_str() : "";
    const char* end = begin + std::strlen(begin);
    const auto [at, ec] = std::from_chars(begin, end, id);
    // The whole text must be a number: "12" passes, while "12x" stops early (at != end) and "0" is
    // below 1. A failed take arrives here as an empty text and gets the same message.
    if (begin == end || ec != std::errc() || at != end || id < 1) {
        error = "--tournament needs a tournament's number (1 or more)";
        return false;
    }
    wanted() = id;
    return true;
}

std::optional<int> StartTournament::pending() {
    return wanted();
}

void StartTournament::done() {
    wanted().reset();
}
