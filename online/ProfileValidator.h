#pragma once
#include <string>

// The checks a profile's texts pass before they are sent. Both work on the UTF-8 bytes of the
// text; the letters Š š Ž ž Č č are allowed in names as their bytes.
class ProfileValidator {
public:
    /// Non-empty and the whole text an e-mail address whose last part has 2 to 4 letters.
    static bool isValidEmail(const std::string& text);
    /// Non-empty and only ASCII letters, digits, "_" and the bytes of Š š Ž ž Č č.
    static bool isValidName(const std::string& text);
};
