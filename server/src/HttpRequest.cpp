/*
 * Looks a header up by scanning the list in order; comparing sizes first keeps a mere prefix from
 * matching.
 */
#include "HttpRequest.h"

#include <strings.h>

namespace vorlo::server {

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
            return value;
        }
    }
    return "";
}

} // namespace vorlo::server
