#pragma once
#include <string>
#include <utility>
#include <vector>

namespace vorlo::server {

// An answer before the front puts it on the wire (it adds the length, the connection and the
// security headers).
struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // The security header lines to send (CRLF-ended); null for the web pages' own.
    const char* securityLines = nullptr;
};

} // namespace vorlo::server
