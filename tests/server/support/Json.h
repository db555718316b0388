#pragma once
#include <rapidjson/document.h>

#include <string>

namespace vorlo::test {

// The answer parsed; a parse error fails the calling test through the returned null document.
rapidjson::Document parseJson(const std::string& text);

} // namespace vorlo::test
