/*
 * Answers the web pages with JSON about tournaments, picks a player's replay for download and
 * mails service codes for lost profiles. Each request reads what it needs from storage_ and builds
 * its reply in a local buffer; the class itself holds only references to storage, clock and
 * mailer. Requests about one tournament pass through tournamentOf first, which yields either the
 * record or the error reply to send back. The lost-profile path checks its limits before it looks
 * up a profile, issues a code or sends mail.
 */
#include "WebApi.h"

#include "JsonOutput.h"
#include "JumpRules.h"
#include "ProfileRules.h"
#include "ServiceCodes.h"
#include "WireFormat.h"

#include "engine/Base64.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>

namespace vorlo::server {

namespace {

using JsonOutput::text;
using JsonOutput::Writer;

// Writes one complete object, so the caller must already be inside an array or have just written a
// key.
void writeTournament(Writer& w, const TournamentRecord& t, int players, int64_t now) {
    w.StartObject();
    JsonOutput::tournamentBasics(w, t);
    w.Key("sponsor_id");
    w.Int64(t.sponsorId);
    w.Key("active");
    // Both ends are exclusive: with start 100 and end 200, the tournament is active from 101 to
    // 199.
    w.Bool(t.start < now && now < t.end);
    w.Key("players");
    w.Int(players);
    w.Key("verify");
    w.String(t.verify ? "required" : "plausible");
    w.EndObject();
}

// The single use and the 24 hours are only wording here; a change to how codes expire needs this
// text changed too.
std::string mailBody(const PlayerRecord& p, const std::string& code) {
    return "Hello " + p.nickname +
           ",\n\n"
           "someone, hopefully you, asked for a way to restore this Vorlo profile on another device.\n\n"
           "Your service code: " +
           code +
           "\n\n"
           "In the game, open the credits page, go to the service page, enter the code and press PROCESS.\n"
           "The code works once and only within 24 hours. If you did not ask for it, ignore this mail:\n"
           "your profile stays as it is.\n";
}

} // namespace

ApiReply WebApi::tournaments() {
    // Read once, so that every tournament in the list is judged active or not at the same moment.
    const int64_t now = clock_.now();
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    w.Key("tournaments");
    w.StartArray();
    for (const auto& t : storage_.tournaments()) {
        // Player 0 and 0 rows: only the total is wanted from this call, which is made once per
        // tournament.
        writeTournament(w, t, storage_.standings(t.id, 0, 0).total, now);
    }
    w.EndArray();
    w.EndObject();
    return JsonOutput::reply(out);
}

// On failure fills error and returns nothing: 400 when t is empty, has trailing characters or
// overflows, 404 when the number names no tournament. On success error is left alone.
std::optional<TournamentRecord> WebApi::tournamentOf(const std::string& t, ApiReply& error) {
    int64_t id = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), id);
    if (ec != std::errc() || end != t.data() + t.size()) {
        error = ApiReply::error(400, "t must be a tournament id");
        return std::nullopt;
    }
    auto tournament = storage_.tournament(id);
    if (!tournament) {
        error = ApiReply::error(404, "unknown tournament");
    }
    return tournament;
}

ApiReply WebApi::tournament(const std::string& t, const std::string& u) {
    ApiReply error;
    auto tournament = tournamentOf(t, error);
    if (!tournament) {
        return error;
    }
    const int64_t id = tournament->id;
    std::optional<PlayerRecord> you;
    if (!u.empty()) {
        // An unknown nickname is not an error here: the standings are still sent, with "you" as
        // null.
        you = storage_.playerByNicknameKey(ProfileRules::nicknameKey(u));
    }
    Standings s = storage_.standings(id, you ? you->id : 0, kStandingsRows);
    std::vector<int64_t> shown;
    for (const auto& row : s.rows) {
        shown.push_back(row.playerId);
    }
    // Asked once for all the rows shown, so that the loop below needs no query per row.
    const std::set<int64_t> withRecords = storage_.playersWithRecords(id, shown);
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    w.Key("tournament");
    writeTournament(w, *tournament, s.total, clock_.now());
    w.Key("standings");
    w.StartArray();
    for (size_t i = 0; i < s.rows.size(); ++i) {
        w.StartObject();
        w.Key("place");
        // Places count from 0, so the leader is sent as place 0.
        w.Int(static_cast<int>(i));
        text(w, "username", s.rows[i].username);
        w.Key("score");
        w.Double(s.rows[i].score);
        w.Key("jumps");
        w.Int(s.rows[i].jumps);
        // Every stored result of a tournament that requires records was played again on upload.
        w.Key("checked");
        w.Bool(tournament->verify);
        w.Key("replay");
        w.Bool(withRecords.count(s.rows[i].playerId) > 0);
        w.EndObject();
    }
    w.EndArray();
    w.Key("you");
    // A negative place means the player has no standing in this tournament. The key "you" is
    // already written, so the other branch must still write a value to keep the JSON valid.
    if (you && s.place >= 0) {
        w.StartObject();
        w.Key("place");
        w.Int(s.place);
        w.Key("score");
        w.Double(s.score);
        w.Key("results");
        w.StartArray();
        for (const auto& r : storage_.results(you->id, id)) {
            w.StartObject();
            w.Key("jump_number");
            w.Int(r.jumpNumber);
            w.Key("distance");
            w.Double(r.distance);
            w.Key("score");
            w.Double(r.score);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    } else {
        w.Null();
    }
    w.EndObject();
    return JsonOutput::reply(out);
}

WebApi::Download WebApi::replay(const std::string& t, const std::string& u) {
    ApiReply error;
    auto tournament = tournamentOf(t, error);
    if (!tournament) {
        return {error, ""};
    }
    auto player = u.empty() ? std::nullopt : storage_.playerByNicknameKey(ProfileRules::nicknameKey(u));
    if (!player) {
        return {ApiReply::error(404, "unknown player"), ""};
    }
    // Scores are cumulative: a jump's own points are what it added to the score before it.
    std::map<int, JumpRecord> results;
    for (auto& r : storage_.results(player->id, tournament->id)) {
        // Keyed by jump number, so the loop below sees the jumps in order, whatever order storage
        // returned them in.
        results[r.jumpNumber] = std::move(r);
    }
    // Points into results, which must not change or go away while best is in use.
    const JumpRecord* best = nullptr;
    double bestGain = 0;
    for (const auto& [number, r] : results) {
        // With scores 100, 230 and 300, the second jump gained 130 and the third 70, so the second
        // is preferred although its score is lower.
        const double gain = r.score - JumpRules::scoreBefore(results, number);
        // The first jump with a record is taken whatever its gain; after that only a larger gain
        // replaces it, so a tie keeps the earlier jump.
        if (!r.replay.empty() && (!best || gain > bestGain)) {
            best = &r;
            bestGain = gain;
        }
    }
    std::string bytes;
    // If the chosen record does not decode, the answer is 404; the next best jump is not tried.
    if (!best || !kite::base64Decode(best->replay, bytes)) {
        return {ApiReply::error(404, "no jump record stored"), ""};
    }
    // The nickname is outside input on its way into a header: only plain letters, digits, '-' and '_'.
    std::string who;
    for (char c : player->nickname) {
        // The cast is needed because isalnum is undefined for negative char values, which bytes of
        // non-ASCII UTF-8 can be.
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') {
            who += c;
        }
    }
    char rest[64];
    // Stored jump numbers start at 0 and the name counts from 1: jumpNumber 1 at 123.46 m gives
    // "-jump-2-123.5m.replay".
    std::snprintf(rest, sizeof rest, "-jump-%d-%.1fm.replay", best->jumpNumber + 1, best->distance);
    // A nickname with no usable character is left out together with its dash, so the name never
    // holds an empty part.
    return {{200, std::move(bytes)},
            "tournament-" + std::to_string(tournament->id) + (who.empty() ? "" : "-" + who) + rest};
}

ApiReply WebApi::lostProfile(std::string_view body, const std::string& address) {
    auto email = WireFormat::formField(body, "email");
    if (!email || !ProfileRules::validEmail(*email)) {
        return ApiReply::error(400, "invalid e-mail address");
    }
    const int64_t now = clock_.now();
    // Comes after the format check, so a mistyped e-mail address does not use up one of the
    // client's attempts.
    if (!storage_.allowAttempt("lost-profile", address, now, 3600, kLostProfileRequestsPerHour)) {
        return ApiReply::error(429, "too many requests, try again later");
    }
    const std::string key = ProfileRules::emailKey(*email);
    // Counted before the lookup, so unknown addresses use up attempts just as known ones do. If
    // one client asks five times in an hour for the same address, the first two requests may send
    // mail, the next three get the same answer without any, and a sixth gets 429.
    if (!storage_.allowAttempt("lost-profile-mail", key, now, 3600, kLostProfileMailsPerAddressPerHour)) {
        return {200, "{\"ok\":true}"};
    }
    // Several profiles may share one e-mail address; each gets its own code and its own mail.
    for (const auto& player : storage_.playersByEmailKey(key)) {
        std::string code = ServiceCodes::issue(storage_, player.id, now);
        // Caught inside the loop, so one failed mail does not keep the remaining profiles from
        // getting theirs.
        try {
            mailer_.send({player.email, "Your Vorlo service code", mailBody(player, code)});
        } catch (const MailError& e) {
            // The asker gets the same answer either way; the operator sees the failure (not the address).
            std::fprintf(stderr, "lost-profile mail not sent: %s\n", e.what());
        }
    }
    return {200, "{\"ok\":true}"};
}

} // namespace vorlo::server
