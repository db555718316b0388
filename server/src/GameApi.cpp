/*
 * Answers the game's own requests: announcements, result uploads, sign-up, service codes and
 * standings. Each call parses its input as JSON, checks its form, then consults the storage, and
 * returns an error reply at the first check that fails. An upload is the longest path: form,
 * tournament, player, opening time and replays are checked before the stored results are opened
 * for change, and the rules that need the stored results run inside that change. Uploads and
 * standings requests end in the same standings reply.
 */
#include "GameApi.h"

#include "JsonInput.h"
#include "JsonOutput.h"
#include "JumpRules.h"
#include "ProfileRules.h"
#include "ReplayCheck.h"
#include "ServiceCodes.h"

#include <cmath>
#include <set>

namespace vorlo::server {

namespace {

using JsonOutput::ints;
using JsonOutput::text;
using JsonOutput::Writer;

// Tournaments that ended longer ago than this are no longer announced; the game forgets them too.
constexpr int64_t kAnnouncedAfterEnd = 7 * 24 * 3600;
constexpr int kNewsItems = 50;

void writeTournament(Writer& w, const TournamentRecord& t) {
    w.StartObject();
    JsonOutput::tournamentBasics(w, t);
    text(w, "sponsorId", std::to_string(t.sponsorId));
    w.Key("sort");
    w.Int(t.sort);
    ints(w, "banners", t.banners);
    w.EndObject();
}

// Expired news go out with a duration other than "1": the game then drops them instead of keeping the
// last list it stored.
void writeNews(Writer& w, const NewsRecord& n, int64_t now) {
    w.StartObject();
    w.Key("id");
    w.Int64(n.id);
    text(w, "title", n.title);
    text(w, "body", n.body);
    text(w, "url", n.url);
    text(w, "type", std::to_string(n.type));
    text(w, "sponsorId", std::to_string(n.sponsorId));
    // The start second belongs to the item's time and the end second does not.
    text(w, "duration", n.start <= now && now < n.end ? "1" : "0");
    w.EndObject();
}

void writeBanner(Writer& w, const BannerRecord& b) {
    w.StartObject();
    w.Key("position");
    w.Int(b.position);
    w.Key("id");
    w.Int64(b.id);
    ints(w, "sponsors", b.sponsors);
    w.EndObject();
}

// One upload as readUpload fills it: the secret and tournament stand once because all its results
// must share them, and the jumps keep the order they were sent in.
struct Upload {
    std::string secret;
    int tournamentId = 0;
    std::vector<JumpRecord> jumps;
};

// Returns the refusal, or nothing when the upload is well formed. It may have filled part of up
// before refusing, so up is for use only after an empty return. Whether the jumps fit the
// tournament is left to jump().
std::optional<ApiReply> readUpload(const rapidjson::Document& doc, Upload& up) {
    if (!doc.IsArray() || doc.Empty()) {
        return ApiReply::error(400, "expected a non-empty array of results");
    }
    std::set<int> seen;
    for (const auto& item : doc.GetArray()) {
        auto secret = JsonInput::string(item, "user_secret");
        auto tournament = JsonInput::integer(item, "tournament_id");
        auto jump = JsonInput::integer(item, "jump_number");
        auto score = JsonInput::number(item, "score");
        auto distance = JsonInput::number(item, "distance");
        auto country = JsonInput::string(item, "country");
        auto helmet = JsonInput::integer(item, "helmet");
        // The jump's record: optional in the upload, required by a tournament that checks records.
        auto replay = item.IsObject() && item.HasMember("replay") ? JsonInput::string(item, "replay")
                                                                  : std::optional<std::string>(std::string());
        // An absent replay has become an empty string by now and passes; one that is present with
        // the wrong type is refused.
        if (!secret || !tournament || !jump || !score || !distance || !country || !helmet || !replay) {
            return ApiReply::error(400, "a result lacks a member or has one of the wrong type");
        }
        // The first result sets the player and tournament that the others are held to.
        if (up.jumps.empty()) {
            up.secret = *secret;
            up.tournamentId = *tournament;
        } else if (*secret != up.secret || *tournament != up.tournamentId) {
            return ApiReply::error(400, "results of one player in one tournament expected");
        }
        // Without this, a later entry would silently replace an earlier one in the map of results,
        // which is keyed by jump number.
        if (!seen.insert(*jump).second) {
            return ApiReply::error(400, "a jump number appears twice");
        }
        if (!ProfileRules::validCountry(*country)) {
            return ApiReply::error(400, "invalid country");
        }
        up.jumps.push_back({*jump, *score, *distance, *country, *helmet, *replay});
    }
    // Once is enough, since every result was found to carry this same secret.
    if (!ProfileRules::validSecret(up.secret)) {
        return ApiReply::error(400, "invalid user_secret");
    }
    return std::nullopt;
}

} // namespace

// All three lists are always present, empty if there is nothing to send. The clock is read once,
// so news and tournaments are judged by the same moment.
ApiReply GameApi::whatIsNew() {
    const int64_t now = clock_.now();
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    w.Key("news");
    w.StartArray();
    for (const auto& n : storage_.news(kNewsItems)) {
        writeNews(w, n, now);
    }
    w.EndArray();
    w.Key("banners");
    w.StartArray();
    for (const auto& b : storage_.banners()) {
        writeBanner(w, b);
    }
    w.EndArray();
    w.Key("tournaments");
    w.StartArray();
    for (const auto& t : storage_.tournaments()) {
        // Tournaments that have not started are announced as well. One that ended exactly 604800
        // seconds ago is already left out.
        if (t.end > now - kAnnouncedAfterEnd) {
            writeTournament(w, t);
        }
    }
    w.EndArray();
    w.EndObject();
    return JsonOutput::reply(out);
}

// Takes an upload as a whole or refuses it as a whole: a single bad jump stops the others in it
// too. Checks that need only the upload, the tournament and the player come first, so that the
// change of stored results stays short.
ApiReply GameApi::jump(std::string_view body) {
    rapidjson::Document doc;
    if (auto bad = JsonInput::data(body, doc)) {
        return *bad;
    }
    Upload up;
    if (auto bad = readUpload(doc, up)) {
        return *bad;
    }
    auto tournament = storage_.tournament(up.tournamentId);
    if (!tournament) {
        return ApiReply::error(404, "unknown tournament");
    }
    auto player = storage_.playerBySecret(up.secret);
    if (!player) {
        return ApiReply::error(403, "unknown player");
    }
    const int64_t now = clock_.now();
    // Both ends are exclusive: an upload in the very second of the start or the end is refused.
    if (!(tournament->start < now && now < tournament->end)) {
        return ApiReply::error(409, "the tournament is not open");
    }
    for (const auto& j : up.jumps) {
        // The type serves as the number of jumps, counted from 0: a type of 2 admits jumps 0 and
        // 1.
        if (j.jumpNumber < 0 || j.jumpNumber >= tournament->type) {
            return ApiReply::error(422, "no such jump in this tournament");
        }
        if (!JumpRules::plausibleDistance(j.distance)) {
            return ApiReply::error(422, "impossible distance");
        }
    }
    // Records are played before the database is asked: a jump takes the rules a tenth of a
    // millisecond, and no transaction waits for it.
    std::map<int, ReplayCheck::Played> played;
    // Stays empty for a tournament that does not verify, and the points check inside the change
    // then has nothing to go through.
    if (tournament->verify) {
        for (const auto& j : up.jumps) {
            if (j.replay.empty()) {
                return ApiReply::error(422, "replay is missing");
            }
            ReplayCheck::Played p;
            // The secret, tournament and jump number go in with the replay, so it is played as
            // this player's record of this very jump.
            if (auto refused = ReplayCheck::play(j.replay, up.secret, tournament->id, j.jumpNumber, p)) {
                return ApiReply::error(422, *refused);
            }
            // Only the distance can be compared here. The uploaded score depends on the jumps
            // before it, which may be in the storage, so the points wait until the results are at
            // hand.
            if (std::fabs(p.distance - j.distance) > JumpRules::kTolerance) {
                return ApiReply::error(422, "replay does not match");
            }
            played[j.jumpNumber] = p;
        }
    }
    std::optional<ApiReply> refused;
    // The callback edits the player's stored results in place and reports through refused why it
    // returned false. By then the map may already hold earlier jumps of this upload, so an edited
    // map counts only when the callback returns true.
    storage_.changeResults(
        *player, tournament->id,
        [&](std::map<int, JumpRecord>& results) {
            for (const auto& j : up.jumps) {
                // A counted jump counts once: the same result again is taken, another one is not.
                auto stored = results.find(j.jumpNumber);
                // The comparison is exact. A repeat with equal score and distance passes, so a
                // game that missed the answer can send again; its country, helmet and replay then
                // replace the stored ones.
                if (stored != results.end() &&
                    (stored->second.score != j.score || stored->second.distance != j.distance)) {
                    refused =
                        ApiReply::error(409, "jump " + std::to_string(j.jumpNumber) + " is already counted");
                    return false;
                }
                results[j.jumpNumber] = j;
            }
            // Looks at stored and new jumps together, so it has to wait until the whole upload is
            // merged.
            if (!JumpRules::plausibleSequence(results)) {
                refused = ApiReply::error(422, "impossible score");
                return false;
            }
            // The score of a jump includes what was earned before it: if scoreBefore gives 120 and
            // the replay earned 130 points, the uploaded score must be 250, give or take
            // kTolerance. This too needs the full map, since an upload may list its jumps in any
            // order.
            for (const auto& [number, p] : played) {
                if (std::fabs(results[number].score - JumpRules::scoreBefore(results, number) - p.points) >
                    JumpRules::kTolerance) {
                    refused = ApiReply::error(422, "replay does not match");
                    return false;
                }
            }
            return true;
        },
        now);
    // Set only inside the callback, so it has to be read after the change has returned.
    if (refused) {
        return *refused;
    }
    return standingsReply(*tournament, player->id);
}

// Checks that all members are present before it checks their format, since the format checks read
// the values.
ApiReply GameApi::signUp(std::string_view body) {
    rapidjson::Document doc;
    if (auto bad = JsonInput::data(body, doc)) {
        return *bad;
    }
    PlayerRecord p;
    auto secret = JsonInput::string(doc, "user_secret");
    auto first = JsonInput::string(doc, "firstname");
    auto last = JsonInput::string(doc, "lastname");
    auto nick = JsonInput::string(doc, "username");
    auto mail = JsonInput::string(doc, "mail");
    auto country = JsonInput::string(doc, "country");
    if (!secret || !first || !last || !nick || !mail || !country) {
        return ApiReply::error(400, "a profile member is missing or not a string");
    }
    if (!ProfileRules::validSecret(*secret) || !ProfileRules::validName(*first) ||
        !ProfileRules::validName(*last) || !ProfileRules::validName(*nick) ||
        !ProfileRules::validEmail(*mail) || !ProfileRules::validCountry(*country)) {
        return ApiReply::error(400, "invalid input format");
    }
    p.secret = *secret;
    p.firstname = *first;
    p.lastname = *last;
    p.nickname = *nick;
    p.email = *mail;
    p.country = *country;
    // The storage gets the nickname and email both as typed and as keys made by ProfileRules. A
    // new profile and a changed one give the game the same answer.
    switch (storage_.signUp(p, ProfileRules::nicknameKey(p.nickname), ProfileRules::emailKey(p.email),
                            clock_.now())) {
    case SignupOutcome::NicknameTaken:
        // The game reads 505 as "nickname taken".
        return ApiReply::error(505, "nickname taken");
    case SignupOutcome::Created:
    case SignupOutcome::Updated:
        break;
    }
    return {200, "{\"ok\":true}"};
}

// A code that matches nothing is not an error: the answer is still 200, with type 0 and an empty
// data object. With a match, type is 1 and data holds the whole profile, secret included.
ApiReply GameApi::service(std::string_view body, const std::string& address) {
    rapidjson::Document doc;
    if (auto bad = JsonInput::data(body, doc)) {
        return *bad;
    }
    auto key = JsonInput::string(doc, "key");
    if (!key) {
        return ApiReply::error(400, "key is missing or not a string");
    }
    const int64_t now = clock_.now();
    // Asked before the code is looked up, so an address over its hourly limit never gets as far as
    // redeeming one. A body that cannot be read is refused earlier and does not come this far.
    if (!storage_.allowAttempt("service", address, now, 3600, kServiceAttemptsPerHour)) {
        return ApiReply::error(429, "too many attempts, try again later");
    }
    // Normalized first and hashed after, so spellings that normalize alike give the same hash; the
    // storage is handed the hash and not the code.
    auto player = storage_.redeemServiceCode(ServiceCodes::hash(ServiceCodes::normalize(*key)), now);
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    w.Key("type");
    w.Int(player ? 1 : 0);
    w.Key("data");
    w.StartObject();
    if (player) {
        text(w, "user_secret", player->secret);
        text(w, "email", player->email);
        text(w, "firstname", player->firstname);
        text(w, "lastname", player->lastname);
        text(w, "username", player->nickname);
        text(w, "country", player->country);
    }
    w.EndObject();
    w.EndObject();
    return JsonOutput::reply(out);
}

ApiReply GameApi::standings(std::string_view rawQuery) {
    rapidjson::Document doc;
    if (auto bad = JsonInput::data(rawQuery, doc)) {
        return *bad;
    }
    auto tournamentId = JsonInput::integer(doc, "tournament_id");
    auto secret = JsonInput::string(doc, "user_secret");
    // The jump number may be left out, but if present it must be an integer; its value is not
    // used. The object test comes first because HasMember may only be called on an object.
    bool jumpOk = !doc.IsObject() || !doc.HasMember("jump_number") || JsonInput::integer(doc, "jump_number");
    if (!tournamentId || !secret || !jumpOk) {
        return ApiReply::error(400, "tournament_id and user_secret expected");
    }
    auto tournament = storage_.tournament(*tournamentId);
    if (!tournament) {
        return ApiReply::error(404, "unknown tournament");
    }
    auto player = storage_.playerBySecret(*secret);
    // Unlike an upload, an unknown secret is no error here: the standings are sent with player id
    // 0 in place of a real one.
    return standingsReply(*tournament, player ? player->id : 0);
}

// The rows are limited to kStandingsRows, while total, place, jumps and score stand beside them,
// so a player outside the listed rows still gets their own figures.
ApiReply GameApi::standingsReply(const TournamentRecord& t, int64_t playerId) {
    Standings s = storage_.standings(t.id, playerId, kStandingsRows);
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    w.Key("standings");
    w.StartArray();
    for (const auto& row : s.rows) {
        w.StartObject();
        w.Key("score");
        w.Double(row.score);
        text(w, "username", row.username);
        w.EndObject();
    }
    w.EndArray();
    w.Key("total");
    w.Int(s.total);
    w.Key("place");
    w.Int(s.place);
    // So that a profile restored on another device goes on at the next jump.
    w.Key("jumps");
    w.Int(s.jumps);
    w.Key("score");
    w.Double(s.score);
    w.Key("tournament_id");
    w.Int64(t.id);
    w.EndObject();
    return JsonOutput::reply(out);
}

} // namespace vorlo::server
