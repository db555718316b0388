#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vorlo::server {

// Lists of ids are kept as text "101,102,103".
std::string joinInts(const std::vector<int>& values);
// Nothing when the text holds anything but comma-separated whole numbers.
std::optional<std::vector<int>> splitInts(const std::string& text);

} // namespace vorlo::server
