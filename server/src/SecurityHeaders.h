#pragma once

namespace vorlo::server {

// Sent with every answer. The pages load only their own scripts and styles (no inline code), the
// favicon is a data: address, and no other site may frame them (the lost-profile form among them).
namespace SecurityHeaders {

inline constexpr const char* kLines =
    "Content-Security-Policy: default-src 'self'; img-src 'self' data:; frame-ancestors 'none'; "
    "base-uri 'none'; form-action 'self'\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "X-Frame-Options: DENY\r\n"
    "Referrer-Policy: no-referrer\r\n";

} // namespace SecurityHeaders

} // namespace vorlo::server
