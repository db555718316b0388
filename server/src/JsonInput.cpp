/*
 * Turns outside text into a rapidjson document and picks typed members out of it. data() undoes
 * the wire form and hands the result to parse(). The typed readers all go through member(), so a
 * value that is no object, an absent key and a wrong type come back alike, as nothing.
 */
#include "JsonInput.h"

#include "WireFormat.h"

namespace vorlo::server::JsonInput {

namespace {
// FindMember needs an object; without the check an array or a number would fail rapidjson's
// assertion.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}
} // namespace

bool parse(std::string_view text, rapidjson::Document& doc) {
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                                rapidjson::kParseFullPrecisionFlag;
    doc.Parse<kFlags>(text.data(), text.size());
    return !doc.HasParseError();
}

std::optional<ApiReply> data(std::string_view raw, rapidjson::Document& doc) {
    auto json = WireFormat::dataField(raw);
    if (!json) {
        return ApiReply::error(400, "data is missing or not Base64");
    }
    if (!parse(*json, doc)) {
        return ApiReply::error(400, "data is not JSON");
    }
    return std::nullopt;
}

std::optional<std::string> string(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    if (!v || !v->IsString()) {
        return std::nullopt;
    }
    // The length goes along because a JSON string may hold a zero character, which would end a
    // plain C string early.
    return std::string(v->GetString(), v->GetStringLength());
}

std::optional<int> integer(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    if (!v || !v->IsInt()) {
        return std::nullopt;
    }
    return v->GetInt();
}

std::optional<double> number(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* v = member(object, key);
    if (!v || !v->IsNumber()) {
        return std::nullopt;
    }
    return v->GetDouble();
}

} // namespace vorlo::server::JsonInput
