#pragma once
#include "ApiReply.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlo::server {

// Reading JSON that came from outside: iterative parsing (deep nesting cannot overflow the stack),
// UTF-8 checked, and members read only when they have the expected type.
namespace JsonInput {

bool parse(std::string_view text, rapidjson::Document& doc);
// The decoded and parsed JSON of a "data=" body or query (Base64 JSON, as the game sends it), or
// the 400 that says why not.
std::optional<ApiReply> data(std::string_view raw, rapidjson::Document& doc);
std::optional<std::string> string(const rapidjson::Value& object, const char* key);
// Whole numbers that fit 32 bits; 2.0 is not one.
std::optional<int> integer(const rapidjson::Value& object, const char* key);
std::optional<double> number(const rapidjson::Value& object, const char* key);

} // namespace JsonInput

} // namespace vorlo::server
