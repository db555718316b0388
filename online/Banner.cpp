/*
 * Fills a banner from JSON, where each unusable member keeps its default.
 */
#include "online/Banner.h"

#include "online/JsonText.h"

Banner::Banner(const rapidjson::Value& json) {
    _position = JsonText::getInt(json, "position").value_or(_position);
    _id = JsonText::getInt(json, "id").value_or(_id);
    if (const rapidjson::Value* sponsors = JsonText::member(json, "sponsors");
        sponsors && sponsors->IsArray()) {
        for (const rapidjson::Value& s : sponsors->GetArray()) {
            // Fractions and numbers beyond the range of int fail this test too.
            if (s.IsInt()) {
                _sponsors.push_back(s.GetInt());
            }
        }
    }
}
