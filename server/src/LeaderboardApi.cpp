/*
 * Answers the two record requests, checking the body from its outer shape inwards before touching
 * storage. Both methods start with readObject(), which leaves an object in doc, and both test a
 * secret's form before looking its player up. records() passes a longest-jump claim through
 * checkDistance() and stores the batch only at the end; leaderboard() reads one board and writes
 * it as JSON. Malformed input gets 400, a value or replay that cannot be right 422, and an unknown
 * player 403 when reporting.
 */
#include "LeaderboardApi.h"

#include "JsonInput.h"
#include "JsonOutput.h"
#include "LeaderboardRules.h"
#include "ProfileRules.h"
#include "ReplayCheck.h"

#include <cmath>
#include <string>

namespace vorlo::server {

namespace {

// The decoded and parsed JSON object of a "data=" body, or the 400 that says why not.
std::optional<ApiReply> readObject(std::string_view body, rapidjson::Document& doc) {
    if (auto bad = JsonInput::data(body, doc)) {
        return bad;
    }
    // Arrays and plain values parse as well, but the FindMember and HasMember calls on doc need an
    // object.
    if (!doc.IsObject()) {
        return ApiReply::error(400, "data is not a JSON object");
    }
    return std::nullopt;
}

// The longest jump's record must fly the reported distance (hundredths, truncated as the game
// reports them, one to spare for the float arithmetic) on the XL hill.
std::optional<ApiReply> checkDistance(const rapidjson::Value& item, int64_t value) {
    // HasMember needs an object; item is one here, since records() has already read board and
    // value from it.
    auto replay = item.HasMember("replay") ? JsonInput::string(item, "replay") : std::nullopt;
    if (!replay || replay->empty()) {
        return ApiReply::error(422, "replay is missing");
    }
    ReplayCheck::Played played;
    if (auto refused = ReplayCheck::playFreeJump(*replay, played)) {
        return ApiReply::error(422, *refused);
    }
    // A flight of 251.347 m gives 25134, so reported values from 25133 to 25135 pass.
    if (std::fabs(std::trunc(played.distance * 100) - static_cast<double>(value)) > 1) {
        return ApiReply::error(422, "replay does not match");
    }
    return std::nullopt;
}

} // namespace

ApiReply LeaderboardApi::records(std::string_view body) {
    rapidjson::Document doc;
    if (auto bad = readObject(body, doc)) {
        return *bad;
    }
    auto secret = JsonInput::string(doc, "user_secret");
    if (!secret || !ProfileRules::validSecret(*secret)) {
        return ApiReply::error(400, "invalid user_secret");
    }
    auto found = doc.FindMember("records");
    if (found == doc.MemberEnd() || !found->value.IsArray() || found->value.Empty() ||
        found->value.Size() > LeaderboardRules::kBoards) {
        return ApiReply::error(400, "expected an array of 1 to 10 records");
    }
    // Filled completely before anything is stored, so one bad record refuses the whole batch.
    std::vector<BoardValue> values;
    for (const auto& item : found->value.GetArray()) {
        auto board = JsonInput::integer(item, "board");
        auto value = JsonInput::integer(item, "value");
        if (!board || !value || *board < 0 || *board >= LeaderboardRules::kBoards) {
            return ApiReply::error(400, "a record needs a board of 0 to 9 and a whole value");
        }
        if (!LeaderboardRules::validValue(*board, *value)) {
            return ApiReply::error(422, "value out of range for board " + std::to_string(*board));
        }
        if (*board == LeaderboardRules::kLongestJump) {
            if (auto refused = checkDistance(item, *value)) {
                return *refused;
            }
        }
        values.push_back({*board, *value});
    }
    auto player = storage_.playerBySecret(*secret);
    if (!player) {
        return ApiReply::error(403, "unknown player");
    }
    storage_.keepBest(player->id, values, clock_.now());
    return {200, "{\"ok\":true}"};
}

ApiReply LeaderboardApi::leaderboard(std::string_view body) {
    rapidjson::Document doc;
    if (auto bad = readObject(body, doc)) {
        return *bad;
    }
    auto board = JsonInput::integer(doc, "board");
    if (!board || *board < 0 || *board >= LeaderboardRules::kBoards) {
        return ApiReply::error(400, "board must be 0 to 9");
    }
    // Stays 0 when the request names no known player.
    int64_t playerId = 0;
    // The member may be absent, but one that is present and not a string, even null, is refused.
    if (doc.HasMember("user_secret")) {
        auto secret = JsonInput::string(doc, "user_secret");
        if (!secret || !ProfileRules::validSecret(*secret)) {
            return ApiReply::error(400, "invalid user_secret");
        }
        // An unknown player sees the board without a place of their own.
        if (auto player = storage_.playerBySecret(*secret)) {
            playerId = player->id;
        }
    }
    const Leaderboard b = storage_.leaderboard(*board, playerId, kRows);
    rapidjson::StringBuffer out;
    JsonOutput::Writer w(out);
    w.StartObject();
    w.Key("board");
    w.Int(*board);
    w.Key("rows");
    w.StartArray();
    // Places follow the order of the rows, so equal values still get different places.
    int place = 0;
    for (const auto& row : b.rows) {
        w.StartObject();
        w.Key("place");
        w.Int(place++);
        JsonOutput::text(w, "username", row.username);
        w.Key("value");
        w.Int64(row.value);
        w.EndObject();
    }
    w.EndArray();
    w.Key("total");
    w.Int(b.total);
    w.Key("place");
    w.Int(b.place);
    w.Key("value");
    // place is -1 for an asker without a value; null keeps that apart from a real value of 0.
    if (b.place >= 0) {
        w.Int64(b.value);
    } else {
        w.Null();
    }
    w.EndObject();
    return JsonOutput::reply(out);
}

} // namespace vorlo::server
