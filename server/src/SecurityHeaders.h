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

// The game in the browser (/play/): its own script compiles WebAssembly, and the server's own pages
// may show it in a frame (a jump's replay on the tournament page); nobody else may frame it.
inline constexpr const char* kGameLines =
    "Content-Security-Policy: default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
    "img-src 'self' data: blob:; frame-ancestors 'self'; base-uri 'none'; form-action 'self'\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "X-Frame-Options: SAMEORIGIN\r\n"
    "Referrer-Policy: no-referrer\r\n";

} // namespace SecurityHeaders

} // namespace vorlo::server
