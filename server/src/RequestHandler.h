#pragma once
#include "HttpRequest.h"
#include "HttpResponse.h"

namespace vorlo::server {

// What answers the requests the front has read. Called on the front's worker threads, many at once;
// it may block (on the database), the connections' reading and writing go on meanwhile.
class RequestHandler {
public:
    virtual ~RequestHandler() = default;
    virtual HttpResponse handle(const HttpRequest& request) = 0;
};

} // namespace vorlo::server
