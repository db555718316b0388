#pragma once
#include <string>

namespace vorlo::server {

// One answer of the API, before it goes on the wire: a status and a JSON body.
struct ApiReply {
    int status = 200;
    std::string body;

    static ApiReply error(int status, const std::string& message);
};

} // namespace vorlo::server
