#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vorlo::server {

// The game sends its JSON as "data=" + standard Base64, in a POST body or in the query, without URL
// encoding. Form decoders would turn its "+" into a space, so this reads the raw text and takes a
// space for a "+".
namespace WireFormat {

// The decoded "data" field of a raw body or query; nothing when it is missing or not Base64.
std::optional<std::string> dataField(std::string_view raw);
// The raw query of a request target ("/api/standings?data=..." -> "data=...").
std::string_view rawQuery(std::string_view target);
// The value of one field of an application/x-www-form-urlencoded text, percent-decoded.
std::optional<std::string> formField(std::string_view form, std::string_view name);

} // namespace WireFormat

} // namespace vorlo::server
