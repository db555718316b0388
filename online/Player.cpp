/*
 * Converts a standings row between JSON and its two fields. Reading is tolerant: a member that
 * cannot be used leaves the field's default in place.
 */
#include "online/Player.h"

#include "online/JsonText.h"

#include <cerrno>
#include <cstdlib>

Player::Player(const rapidjson::Value& json) {
    if (const rapidjson::Value* score = JsonText::member(json, "score")) {
        if (score->IsNumber()) {
            _score = JsonText::toFloat(score->GetDouble());
        } else if (score->IsString()) {
            const char* text = score->GetString();
            char* end = nullptr;
            errno = 0;
            const double value = std::strtod(text, &end);
            // The whole text must be a number: "12.5" is taken, while "12.5m" stops at the m and
            // "" converts nothing. errno was cleared above, so a non-zero value here comes from
            // strtod, as for "1e999".
            if (end != text && *end == '\0' && errno == 0) {
                _score = JsonText::toFloat(value);
            }
        }
    }
    _username = JsonText::getString(json, "username").value_or(_username);
}

void Player::toJsonObject(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const {
    value.SetObject();
    value.AddMember("score", static_cast<double>(_score), allocator);
    value.AddMember("username", JsonText::string(_username, allocator), allocator);
}
