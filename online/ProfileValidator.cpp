#include "online/ProfileValidator.h"

// GCC 12 reports maybe-uninitialized members inside the standard library's regex automaton when
// the sanitizers are on; the code is the library's and the warning a false alarm.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

bool ProfileValidator::isValidEmail(const std::string& text) {
    static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}",
                                    std::regex::ECMAScript);
    return !text.empty() && std::regex_match(text, pattern);
}

bool ProfileValidator::isValidName(const std::string& text) {
    static const std::regex pattern("^[a-zA-Z0-9_ŠšŽžČč]*$", std::regex::ECMAScript);
    return !text.empty() && std::regex_match(text, pattern);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
