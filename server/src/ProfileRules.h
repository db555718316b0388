#pragma once
#include <string>
#include <string_view>

namespace vorlo::server {

// The profile checks the game makes before a sign-up, made again here, and the case folding that keeps
// nicknames unique without regard to case.
namespace ProfileRules {

// First name, last name, nickname: 1 to 25 letters, digits, underscores or one of Š š Ž ž Č č.
bool validName(std::string_view text);
bool validEmail(std::string_view text);
// A country name as picked in the game: printable text, at most 64 bytes.
bool validCountry(std::string_view text);
// The player's id as the game makes it: 16 to 64 letters, digits, hyphens or underscores.
bool validSecret(std::string_view text);
std::string nicknameKey(std::string_view nickname);
std::string emailKey(std::string_view email);

} // namespace ProfileRules

} // namespace vorlo::server
