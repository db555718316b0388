#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace vorlo::server {

// The code points of well-formed UTF-8 (no overlong forms, no surrogates); nothing otherwise.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);

} // namespace vorlo::server
