#pragma once
#include <array>
#include <string>

// The countries a player can name in the profile, in the order the suggestions walk them: roughly
// alphabetical, with "SLOVENIA" after "SYRIA" and "UK (UNITED KINGDOM)" and
// "USA (UNITED STATES OF AMERICA)" after "UNITED ARAB EMIRATES", so that S, SL and UK suggest them.
class CountryList {
public:
    static constexpr size_t kCount = 197;
    static const std::array<const char*, kCount>& names();
    /// The last name in list order that begins with `typed`; "SLOVENIA" for an empty text; empty
    /// when nothing matches.
    static std::string suggestion(const std::string& typed);
};
