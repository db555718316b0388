#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>

// Reading and writing the JSON texts that cross the network and the settings store.
//
// Every such text is outside input: it is parsed without recursion and refused when it nests
// deeper than kMaxDepth, so that nothing done with the document afterwards (writing it back,
// walking it) can run out of stack.
class JsonText {
public:
    static constexpr int kMaxDepth = 64;

    /// Parses `text` into `doc`; false for invalid JSON or nesting deeper than kMaxDepth.
    static bool parse(const std::string& text, rapidjson::Document& doc);
    /// The value written compactly (no spaces).
    static std::string write(const rapidjson::Value& value);

    /// Member lookups on an object: empty when `object` is not an object, the member is missing
    /// or has another type.
    static const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
    static std::optional<int> getInt(const rapidjson::Value& object, const char* key);
    static std::optional<std::string> getString(const rapidjson::Value& object, const char* key);
    /// A JSON number (integer or not), finite and within the range of a float.
    static std::optional<float> getFloat(const rapidjson::Value& object, const char* key);
    /// A JSON string holding all bytes of `text` (NUL bytes included).
    static rapidjson::Value string(const std::string& text, rapidjson::Document::AllocatorType& allocator);
    /// A double narrowed to a float: non-finite values give 0, others are held to the float range.
    static float toFloat(double value);
};
