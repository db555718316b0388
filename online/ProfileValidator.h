#pragma once
#include <cstddef>
#include <string>

// The checks a profile's texts pass before they are sent, the server's own: a name is read as
// UTF-8 characters, so that no other letter passes because its bytes look like those of Š š Ž ž Č č.
class ProfileValidator {
public:
    /// Non-empty and the whole text an e-mail address whose last part has 2 to 4 letters.
    static bool isValidEmail(const std::string& text);
    /// Valid UTF-8 of 1 to kMaxNameLength characters, each an ASCII letter, digit, "_" or one of
    /// Š š Ž ž Č č.
    static bool isValidName(const std::string& text);
    static constexpr size_t kMaxNameLength = 25;
};
