#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorlo::server {

// One request as the front read it, whole and within its limits.
struct HttpRequest {
    std::string method;
    std::string target; // as sent: path and raw query
    std::string path;   // target up to the "?"
    std::string body;
    std::string peer; // the network address the connection came from
    std::vector<std::pair<std::string, std::string>> headers;

    // The value of the first header of that name (any case), or "".
    std::string header(std::string_view name) const;
};

} // namespace vorlo::server
