#pragma once
#include <string>
#include <string_view>

namespace kite {

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string base64Encode(std::string_view bytes);
/// Decodes standard Base64; false for malformed input.
bool base64Decode(std::string_view text, std::string& out);

} // namespace kite
