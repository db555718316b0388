#pragma once
#include "online/StorableAbstract.h"

#include <string>
#include <utility>

// One row of a tournament's standings.
class Player : public StorableAbstract {
public:
    Player() = default;
    Player(float score, std::string username) : _score(score), _username(std::move(username)) {}
    /// Reads a row: "score" may be a number or a text holding a decimal number; anything else,
    /// or a value that is not finite, reads 0. A missing "username" reads "Unknown".
    explicit Player(const rapidjson::Value& json);
    virtual ~Player() = default;
    /// Writes "score" then "username".
    void toJsonObject(rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) const override;

    float score() const { return _score; }
    const std::string& username() const { return _username; }

private:
    float _score = 0;
    std::string _username = "Unknown";
};
