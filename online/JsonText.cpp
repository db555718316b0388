/*
 * Wraps RapidJSON so that callers get either a usable value or nothing. Texts enter through parse,
 * which checks syntax and depth. The typed getters all go through member and then test the type
 * before reading, since RapidJSON's own getters assert on a wrong type.
 */
#include "online/JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The deepest nesting of the value, walked with an explicit stack.
int depthOf(const rapidjson::Value& root) {
    // Each entry holds a value and its level, with the root at 1, so {"a":[1]} has depth 2.
    // Scalars inside a container add no level and are not pushed.
    std::vector<std::pair<const rapidjson::Value*, int>> stack{{&root, 1}};
    int deepest = 0;
    while (!stack.empty()) {
        auto [value, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        // One level too many settles the answer, so the rest is not walked and the result may be
        // less than the true depth.
        if (deepest > JsonText::kMaxDepth) {
            break;
        }
        if (value->IsArray()) {
            for (const rapidjson::Value& child : value->GetArray()) {
                if (child.IsArray() || child.IsObject()) {
                    stack.emplace_back(&child, depth + 1);
                }
            }
        } else if (value->IsObject()) {
            for (const auto& child : value->GetObject()) {
                if (child.value.IsArray() || child.value.IsObject()) {
                    stack.emplace_back(&child.value, depth + 1);
                }
            }
        }
    }
    return deepest;
}

} // namespace

bool JsonText::parse(const std::string& text, rapidjson::Document& doc) {
    // The iterative flag keeps the parser's nesting off the call stack; the depth check can only
    // run once the whole text is parsed.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError() || depthOf(doc) > kMaxDepth) {
        // A caller that ignores the result finds a null document, on which the member lookups
        // return nothing.
        doc.SetNull();
        return false;
    }
    return true;
}

std::string JsonText::write(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

const rapidjson::Value* JsonText::member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    auto it = object.FindMember(key);
    // The pointer leads into the object itself and is valid only while that object lives
    // unchanged.
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::optional<int> JsonText::getInt(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    // IsInt refuses 3.0 as well as 3000000000, so nothing is rounded or cut.
    if (v == nullptr || !v->IsInt()) {
        return std::nullopt;
    }
    return v->GetInt();
}

std::optional<std::string> JsonText::getString(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    if (v == nullptr || !v->IsString()) {
        return std::nullopt;
    }
    return std::string(v->GetString(), v->GetStringLength());
}

std::optional<float> JsonText::getFloat(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    if (v == nullptr || !v->IsNumber()) {
        return std::nullopt;
    }
    return toFloat(v->GetDouble());
}

rapidjson::Value JsonText::string(const std::string& text, rapidjson::Document::AllocatorType& allocator) {
    // Passing the allocator makes the value copy the bytes, so text may go away but the allocator
    // must outlive the value.
    return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

float JsonText::toFloat(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // Converting a double beyond the float range is undefined, so 1e300 is first held to about
    // 3.4e38.
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kMax, kMax));
}
