#include "online/ProfileValidator.h"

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
