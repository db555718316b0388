/*
 * Carries out HTTP requests through libcurl, whose global set-up and clean-up are tied to the
 * object's lifetime, so copying is ruled out.
 */
#pragma once
#include "engine/HttpTransport.h"

namespace kite {

/// HTTP and HTTPS with libcurl.
class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;
    HttpResponse perform(const HttpRequest& request, const std::atomic<bool>& abandon) override;
};

} // namespace kite
