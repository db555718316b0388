/*
 * Plays the game's side of the server's requests: announcements, signup, result uploads,
 * standings, and the mailed code that restores a profile. A typical test adds a tournament, signs
 * players up, uploads results and then compares both the JSON answers and what the storage holds.
 * Scores are running totals over a player's jumps, so a later jump's score is built on the one
 * before it. Time comes from the server's clock, which tests advance to close a tournament or let
 * a code expire. Helpers here build jump records whose playback yields the result that is uploaded
 * with them.
 */
#include "support/ApiFixture.h"
#include "support/Json.h"

#include "core/CountedSeed.h"
#include "core/GameRules.h"
#include "core/JumpPlayback.h"
#include "core/JumpRecord.h"
#include "engine/Base64.h"

#include <algorithm>

namespace vorlo::test {

namespace {

class GameApiTest : public ApiFixture {};

// Usernames of the standings rows, best first.
std::vector<std::string> rowNames(const rapidjson::Document& doc) {
    std::vector<std::string> names;
    for (const auto& row : doc["standings"].GetArray()) {
        names.push_back(row["username"].GetString());
    }
    return names;
}

// A result object whose score (written as 0) reads as the given JSON text instead.
std::string withScore(std::string result, const std::string& score) {
    // The text searched for is nine characters long and its last one, at offset 8, is the zero
    // that gets replaced. The result must have been built with score 0. Pasting raw text allows
    // values that no float argument could produce, such as 1e308 or NaN.
    return result.replace(result.find("\"score\":0") + 8, 1, score);
}

// Covers the time windows of the announcements and the JSON type of each member: some numbers are
// sent as strings, and the checks pin that.
TEST_P(GameApiTest, WhatIsNewAnnouncesCurrentTournamentsNewsAndBanners) {
    int64_t open = addTournament();
    server::TournamentRecord old;
    old.title = "Long gone";
    old.type = 1;
    // Ran from 20 to 8 days before the server's start time, too long ago to be announced.
    old.start = ServerHarness::kStart - 20 * 86400;
    old.end = ServerHarness::kStart - 8 * 86400;
    server().storage().addTournament(old);
    // The same record is reused with a later end. Closed for two days, this tournament is still
    // announced.
    old.title = "Just closed";
    old.end = ServerHarness::kStart - 2 * 86400;
    int64_t recent = server().storage().addTournament(old);
    server::NewsRecord news;
    news.title = "Hello";
    news.body = "Big hill open";
    news.type = 2;
    news.sponsorId = 103;
    // The current item has 60 seconds left; its copy below ended one second ago.
    news.start = ServerHarness::kStart - 60;
    news.end = ServerHarness::kStart + 60;
    int64_t current = server().storage().addNews(news);
    news.end = ServerHarness::kStart - 1;
    int64_t expired = server().storage().addNews(news);
    server().storage().addBanner({0, 1, {5, 106}});

    HttpAnswer a = server().get("/api/?news=0&banners=0&tournaments=true");
    ASSERT_EQ(a.status, 200);
    auto doc = parseJson(a.body);
    ASSERT_TRUE(doc.IsObject());
    const auto& tournaments = doc["tournaments"];
    // Three tournaments were stored; the one that ended 8 days ago is left out.
    ASSERT_EQ(tournaments.Size(), 2u);
    // Ordered by sort, then end: the closed one has sort 0.
    EXPECT_EQ(tournaments[0]["id"].GetInt64(), recent);
    // The open tournament's values are the ones addTournament() gives it.
    const auto& t = tournaments[1];
    EXPECT_EQ(t["id"].GetInt64(), open);
    EXPECT_STREQ(t["title"].GetString(), "Planica Cup");
    EXPECT_EQ(t["type"].GetInt(), 3);
    EXPECT_EQ(t["start"].GetInt64(), ServerHarness::kStart - 3600);
    EXPECT_STREQ(t["sponsorId"].GetString(), "104");
    EXPECT_EQ(t["banners"].Size(), 2u);
    EXPECT_EQ(t["banners"][1].GetInt(), 102);
    const auto& n = doc["news"];
    ASSERT_EQ(n.Size(), 2u);
    // The expired item was stored second but comes first. It is still sent, with duration "0",
    // while the one with 60 seconds left has "1".
    EXPECT_EQ(n[0]["id"].GetInt64(), expired);
    EXPECT_STREQ(n[0]["duration"].GetString(), "0");
    EXPECT_EQ(n[1]["id"].GetInt64(), current);
    EXPECT_STREQ(n[1]["duration"].GetString(), "1");
    EXPECT_STREQ(n[1]["type"].GetString(), "2");
    EXPECT_STREQ(n[1]["sponsorId"].GetString(), "103");
    ASSERT_EQ(doc["banners"].Size(), 1u);
    EXPECT_EQ(doc["banners"][0]["position"].GetInt(), 1);
    EXPECT_EQ(doc["banners"][0]["sponsors"][0].GetInt(), 5);
}

// An upload may be repeated when its answer got lost, so the same bytes sent twice must give the
// same answer and a single stored row.
TEST_P(GameApiTest, UploadIsAnsweredWithStandingsAndRepeatingItAddsNothing) {
    int64_t t = addTournament();
    std::string s = secret(1);
    std::string body = data("[" + result(s, t, 0, points(210.5f, 52.5f), 210.5f) + "]");
    ASSERT_EQ(signUp(s, "Ana").status, 200);

    for (int round = 0; round < 2; ++round) {
        HttpAnswer a = server().post("/api/jump", body);
        ASSERT_EQ(a.status, 200) << a.body;
        auto doc = parseJson(a.body);
        EXPECT_EQ(doc["total"].GetInt(), 1);
        // Places count from 0, so the leader is at place 0.
        EXPECT_EQ(doc["place"].GetInt(), 0);
        EXPECT_EQ(doc["tournament_id"].GetInt64(), t);
        ASSERT_EQ(doc["standings"].Size(), 1u);
        EXPECT_STREQ(doc["standings"][0]["username"].GetString(), "Ana");
        // The score was a float before it went through JSON, so the double read back is narrowed
        // again before the comparison.
        EXPECT_FLOAT_EQ(static_cast<float>(doc["standings"][0]["score"].GetDouble()), points(210.5f, 52.5f));
    }
    const int64_t id = server().storage().playerBySecret(s)->id;
    EXPECT_EQ(server().storage().results(id, t).size(), 1u);

    // The game re-sends every pending result.
    float first = points(210.5f, 52.5f);
    // The second jump's score includes the first. The standings show this latest total, not the
    // sum of the two stored scores.
    float second = first + points(199.0f, 48.0f);
    std::string both =
        data("[" + result(s, t, 0, first, 210.5f) + "," + result(s, t, 1, second, 199.0f) + "]");
    // Jump 0 is already stored and unchanged, so it is accepted without effect and only jump 1 is
    // added.
    HttpAnswer a = server().post("/api/jump", both);
    ASSERT_EQ(a.status, 200) << a.body;
    auto doc = parseJson(a.body);
    EXPECT_FLOAT_EQ(static_cast<float>(doc["standings"][0]["score"].GetDouble()), second);
    EXPECT_EQ(server().storage().results(id, t).size(), 2u);
}

// A counted jump as the game records it: the seed the player's secret gives that jump, a start tap,
// the take-off tap at step `takeoff` held for 150 steps, on `hill`.
::JumpRecord countedJump(const std::string& secret, int64_t tournament, int jump, uint32_t takeoff = 330,
                         int hill = 0) {
    ::JumpRecord r;
    r.hill = static_cast<uint8_t>(hill);
    r.mode = 2;
    r.energy = 4000;
    // The whole days in the server's start time, at 86,400 seconds a day.
    r.today = static_cast<int32_t>(ServerHarness::kStart / 86400);
    // The seed depends on the secret, the tournament and the jump number. A record made for one
    // jump therefore cannot pass for another.
    r.seed = CountedSeed::of(secret, static_cast<int>(tournament), jump);
    // Touches must stay in order of step. With the default take-off they fall at steps 0, 1, 330
    // and 480.
    r.items = {{0, ::JumpRecord::Kind::Down, {240, 160}},
               {1, ::JumpRecord::Kind::Up, {240, 160}},
               {takeoff, ::JumpRecord::Kind::Down, {240, 160}},
               {takeoff + 150, ::JumpRecord::Kind::Up, {240, 160}}};
    return r;
}

// The result object of a jump as the game uploads it: what the record plays, and the record.
std::string checkedResult(const std::string& secret, int64_t tournament, int jump, const ::JumpRecord& played,
                          const ::JumpRecord& sent, float extraMetres = 0) {
    // Plays the record through the game's own rules to learn its distance and score, so the
    // numbers need not be written into the test. Taking the played and the sent record separately
    // lets a test claim one jump and attach another.
    JumpPlayback playback;
    playback.playRecord(played, 20000);
    // The extra metres go into the distance alone; the score stays what the playback gave.
    const float distance = playback.get_rules().get_jump()->get_distance() + extraMetres;
    const float score = playback.get_rules().get_points(0, 0);
    std::string item = ApiFixture::result(secret, tournament, jump, score, distance);
    // Inserts the replay just before the closing brace, which makes it the object's last member.
    // The test that truncates a record relies on that.
    return item.insert(item.size() - 1, ",\"replay\":\"" + kite::base64Encode(sent.encode()) + "\"");
}

// In a tournament that asks for records, an upload is stored only if its record decodes, belongs
// to this hill and this jump, and plays the claimed result.
TEST_P(GameApiTest, CountedJumpsAreStoredOnlyIfTheirRecordsPlayTheirResults) {
    const int64_t t = addTournament(3, true);
    const std::string s = secret(1);
    ASSERT_EQ(signUp(s, "Ana").status, 200);
    const ::JumpRecord good = countedJump(s, t, 0);
    ::JumpRecord otherTouches = good;
    // Moves the take-off tap from step 330 to 334, still before its release at 480, so the record
    // stays well formed but plays another jump.
    otherTouches.items[2].step += 4;
    // Cuts the encoded record and not its Base64 text, so the Base64 is still valid and the damage
    // is found only when the record is read.
    std::string cut = kite::base64Encode(good.encode().substr(0, 20));
    std::string truncated = checkedResult(s, t, 0, good, good);
    // Offset 10 is just past the quote that opens the replay's value. Everything from there on is
    // replaced, so the closing quote and brace must be added again.
    truncated.replace(truncated.find("\"replay\":\"") + 10, std::string::npos, cut + "\"}");
    // The hill and seed rows send records that do play their results, so only the check named in
    // the refusal can stop them. Comparing the message as well as the status shows that the
    // intended check refused the row.
    const struct {
        const char* what;
        std::string item;
        const char* refusal;
    } refused[] = {
        {"the distance raised", checkedResult(s, t, 0, good, good, 5), "replay does not match"},
        {"the touches changed", checkedResult(s, t, 0, good, otherTouches), "replay does not match"},
        {"another hill", checkedResult(s, t, 0, countedJump(s, t, 0, 330, 2), countedJump(s, t, 0, 330, 2)),
         "replay is for another hill"},
        {"another jump's seed", checkedResult(s, t, 0, countedJump(s, t, 1), countedJump(s, t, 1)),
         "replay seed is not this jump's"},
        {"a truncated record", truncated, "replay is damaged"},
        {"no record", result(s, t, 0, 10, 100), "replay is missing"},
    };
    const std::string before = standings(t, s).body;
    for (const auto& c : refused) {
        HttpAnswer a = upload("[" + c.item + "]");
        EXPECT_EQ(a.status, 422) << c.what << ": " << a.body;
        EXPECT_NE(a.body.find(c.refusal), std::string::npos) << c.what << ": " << a.body;
        EXPECT_EQ(standings(t, s).body, before) << c.what;
    }
    const int64_t id = server().storage().playerBySecret(s)->id;
    // Read from the storage too, where a stored row would be seen even if the standings did not
    // show it.
    EXPECT_TRUE(server().storage().results(id, t).empty());

    // The game's own: stored with its record, and again the same upload changes nothing.
    const std::string item = checkedResult(s, t, 0, good, good);
    for (int i = 0; i < 2; ++i) {
        HttpAnswer a = upload("[" + item + "]");
        ASSERT_EQ(a.status, 200) << a.body;
    }
    const auto stored = server().storage().results(id, t);
    ASSERT_EQ(stored.size(), 1u);
    // The record is kept as the Base64 text that was uploaded, and the second upload added no row.
    EXPECT_EQ(stored[0].replay, kite::base64Encode(good.encode()));

    // A tournament that takes plausible results still takes one without a record.
    const int64_t plausible = addTournament(3, false);
    // This result carries no replay at all; the same kind of upload was refused above with "replay
    // is missing".
    EXPECT_EQ(upload("[" + result(s, plausible, 0, points(205.0f, 51.0f), 205.0f) + "]").status, 200);
}

// Each row breaks one rule of a plausible result, and the standings must stay as they were after
// each of them.
TEST_P(GameApiTest, ImpossibleResultsAreRefusedAndNothingIsStored) {
    int64_t t = addTournament();
    std::string s = secret(1);
    ASSERT_EQ(signUp(s, "Ana").status, 200);
    // The accepted total of jump 0. Most rows add it to their own points, so the running total is
    // right and the row fails only for what its label says.
    float first = points(205.0f, 51.0f);
    ASSERT_EQ(upload("[" + result(s, t, 0, first, 205.0f) + "]").status, 200);
    const std::string before = standings(t, s).body;

    struct Case {
        const char* what;
        std::string upload;
        int status;
    };
    // 422 is for values that cannot be, 409 for a clash with what is stored, 403 for an unknown
    // player and 404 for an unknown tournament. Style marks run from 0 to 60, three times 20,
    // hence the rows with 61 and -1. 1e308 is a valid JSON number and fails the score check with
    // 422, while NaN is not JSON and gets 400. In the row with two results the first is fine by
    // itself, yet it must not be stored either: an upload counts as a whole or not at all.
    const Case cases[] = {
        {"beyond the hill's limit", "[" + result(s, t, 1, first + points(260.0f, 50.0f), 260.0f) + "]", 422},
        {"negative distance", "[" + result(s, t, 1, first + points(-1.0f, 50.0f), -1.0f) + "]", 422},
        {"more than three top marks", "[" + result(s, t, 1, first + points(220.0f, 61.0f), 220.0f) + "]",
         422},
        {"below no marks at all", "[" + result(s, t, 1, first + points(220.0f, -1.0f), 220.0f) + "]", 422},
        // A counted jump counts once: another result for it is refused.
        {"a changed earlier jump", "[" + result(s, t, 0, first + 10.0f, 205.0f) + "]", 409},
        {"a fourth jump of three", "[" + result(s, t, 3, first + points(200.0f, 50.0f), 200.0f) + "]", 422},
        {"a negative jump number", "[" + result(s, t, -1, points(200.0f, 50.0f), 200.0f) + "]", 422},
        {"a score of 1e308", "[" + withScore(result(s, t, 1, 0, 200.0f), "1e308") + "]", 422},
        {"a NaN score", "[" + withScore(result(s, t, 1, 0, 200.0f), "NaN") + "]", 400},
        {"one good and one impossible result",
         "[" + result(s, t, 1, first + points(210.0f, 50.0f), 210.0f) + "," +
             result(s, t, 2, first + points(210.0f, 50.0f) + 500.0f, 210.0f) + "]",
         422},
        {"an unknown player", "[" + result(secret(99), t, 0, points(200.0f, 50.0f), 200.0f) + "]", 403},
        {"an unknown tournament", "[" + result(s, t + 100, 0, points(200.0f, 50.0f), 200.0f) + "]", 404},
    };
    for (const auto& c : cases) {
        HttpAnswer a = upload(c.upload);
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body;
        EXPECT_EQ(standings(t, s).body, before) << c.what;
    }
    // Only the jump 0 accepted at the start is stored.
    EXPECT_EQ(server().storage().results(server().storage().playerBySecret(s)->id, t).size(), 1u);

    // Once the tournament has closed nothing counts any more.
    server().clock().advance(8 * 86400);
    // A result that would have been accepted before closing, so the 409 comes from the clock
    // alone.
    EXPECT_EQ(upload("[" + result(s, t, 1, first + points(210.0f, 50.0f), 210.0f) + "]").status, 409);
    EXPECT_EQ(standings(t, s).body, before);
}

// The server has to fill gaps in the jump numbers the same way the game does, or honest later
// results would be refused.
TEST_P(GameApiTest, AnUnfinishedJumpCountsSixtyBelowTheScoreBeforeIt) {
    int64_t t = addTournament();
    std::string s = secret(1);
    ASSERT_EQ(signUp(s, "Ana").status, 200);
    float first = points(215.0f, 54.0f);
    ASSERT_EQ(upload("[" + result(s, t, 0, first, 215.0f) + "]").status, 200);
    // Jump 1 began and never ended, so the game never sends it; jump 2 builds on its provisional score.
    EXPECT_EQ(upload("[" + result(s, t, 2, first + points(220.0f, 55.0f), 220.0f) + "]").status, 422);
    // If jump 0 gave 300 and this jump is worth 310, the total must be 300 - 60 + 310 = 550; the
    // upload above would have claimed 610.
    float third = first - 60.0f + points(220.0f, 55.0f);
    HttpAnswer a = upload("[" + result(s, t, 2, third, 220.0f) + "]");
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_FLOAT_EQ(static_cast<float>(parseJson(a.body)["standings"][0]["score"].GetDouble()), third);
    // The same holds for an unfinished first jump: it counts -60.
    std::string b = secret(2);
    ASSERT_EQ(signUp(b, "Bojan").status, 200);
    // With nothing before it, the missing jump 0 counts from zero, so jump 1 starts at -60.
    EXPECT_EQ(upload("[" + result(b, t, 1, -60.0f + points(180.0f, 40.0f), 180.0f) + "]").status, 200);
}

TEST_P(GameApiTest, StandingsRankByLatestScoreAndTiesByWhoReachedItFirst) {
    int64_t t = addTournament();
    // Three of the four jumpers share this exact value, so only the order of arrival can separate
    // them.
    const float tied = points(210.0f, 50.0f);
    struct Jumper {
        const char* nick;
        float score;
        float distance;
    };
    // Uploaded in this order; Dino reaches the tied score first, then Ana, then Cene.
    const Jumper jumpers[] = {{"Dino", tied, 210.0f},
                              {"Ana", tied, 210.0f},
                              {"Bor", points(230.0f, 55.0f), 230.0f},
                              {"Cene", tied, 210.0f}};
    // A jumper's index is also the number of their secret, here and in the checks below.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(signUp(secret(i), jumpers[i].nick).status, 200);
        ASSERT_EQ(upload("[" + result(secret(i), t, 0, jumpers[i].score, jumpers[i].distance) + "]").status,
                  200);
    }
    // Ana sends her result again: it keeps her place.
    ASSERT_EQ(upload("[" + result(secret(1), t, 0, tied, 210.0f) + "]").status, 200);
    const std::vector<std::string> expected = {"Bor", "Dino", "Ana", "Cene"};
    // In upload order, not in rank order: Dino is at 1, Ana at 2, Bor leads at 0 and Cene is at 3.
    const int places[] = {1, 2, 0, 3};
    for (int i = 0; i < 4; ++i) {
        auto doc = parseJson(standings(t, secret(i)).body);
        // The rows are the same whoever asks; only the place depends on the secret.
        EXPECT_EQ(rowNames(doc), expected);
        EXPECT_EQ(doc["place"].GetInt(), places[i]) << jumpers[i].nick;
        EXPECT_EQ(doc["total"].GetInt(), 4);
    }
    // A second jump moves Cene's latest score above everyone's.
    float cene = tied + points(240.0f, 57.0f);
    ASSERT_EQ(upload("[" + result(secret(3), t, 1, cene, 240.0f) + "]").status, 200);
    EXPECT_EQ(parseJson(standings(t, secret(3)).body)["place"].GetInt(), 0);

    // Eleven more players: the game gets the top ten rows and the full count.
    for (int i = 4; i < 15; ++i) {
        // These jump 154 to 164 metres with 30 marks, which keeps them below the first four.
        ASSERT_EQ(signUp(secret(i), "Jumper" + std::to_string(i)).status, 200);
        ASSERT_EQ(upload("[" + result(secret(i), t, 0, points(150.0f + i, 30.0f), 150.0f + i) + "]").status,
                  200);
    }
    auto doc = parseJson(standings(t, secret(14)).body);
    EXPECT_EQ(doc["standings"].Size(), 10u);
    EXPECT_EQ(doc["total"].GetInt(), 15);
    // The last of them has the longest jump of the eleven, 164 metres, so it comes right after the
    // first four, at place 4 counted from 0.
    EXPECT_EQ(doc["place"].GetInt(), 4);
}

TEST_P(GameApiTest, StandingsRequestForOutsidersAndUnknownTournaments) {
    int64_t t = addTournament();
    // Someone without a result gets the table and place -1.
    HttpAnswer a = standings(t, secret(5));
    ASSERT_EQ(a.status, 200);
    // Compares the whole text, so the order of the members, the missing spaces and the score
    // written as 0.0 are fixed too.
    EXPECT_EQ(a.body,
              "{\"standings\":[],\"total\":0,\"place\":-1,\"jumps\":0,\"score\":0.0,\"tournament_id\":" +
                  std::to_string(t) + "}");
    // The game's form for a closed tournament has no jump number.
    std::string closed =
        "{\"tournament_id\" : " + std::to_string(t) + ", \"user_secret\" : \"" + secret(5) + "\"}";
    // Without a jump number the request is still complete.
    EXPECT_EQ(server().get("/api/standings?data=" + kite::base64Encode(closed)).status, 200);
    HttpAnswer unknown = standings(t + 7, secret(5));
    EXPECT_EQ(unknown.status, 404);
    // Also an exact comparison, as the error text is part of the answer.
    EXPECT_EQ(unknown.body, "{\"error\":\"unknown tournament\"}");
}

TEST_P(GameApiTest, SignUpReadsTheRawBase64WithPlusSlashAndSpaceForPlus) {
    // This profile's Base64 holds both "+" and "/"; the game sends it without URL encoding.
    std::string body = data("{\"user_secret\":\"" + secret(1) +
                            "\",\"firstname\":\"aoŠž\",\"lastname\":\"Novak\","
                            "\"username\":\"Ana\",\"mail\":\"jumper@example.com\",\"country\":\"SLOVENIA\"}");
    // Guards the test's own data: if an edit to the profile lost either character, the test would
    // no longer cover what it is for.
    ASSERT_NE(body.find('+'), std::string::npos);
    ASSERT_NE(body.find('/'), std::string::npos);
    ASSERT_EQ(server().post("/api/signup", body).status, 200);
    EXPECT_EQ(server().storage().playerBySecret(secret(1))->firstname, "aoŠž");
    // Where a form decoder turned "+" into a space on the way, it still reads the same.
    std::replace(body.begin(), body.end(), '+', ' ');
    // The same secret signs up again, which counts as an edit of the profile and so is not refused
    // for its own nickname.
    ASSERT_EQ(server().post("/api/signup", body).status, 200);
    EXPECT_EQ(server().storage().playerBySecret(secret(1))->firstname, "aoŠž");
}

// The secret identifies the player; the nickname is fixed by the first signup and compared without
// regard to case.
TEST_P(GameApiTest, SignUpKeepsNicknamesUniqueAndFixedOnceRegistered) {
    ASSERT_EQ(signUp(secret(1), "SkiAna", "ana@example.com").status, 200);
    // Another player may not take the nickname in another case, also not with Š for š.
    EXPECT_EQ(signUp(secret(2), "skiana").status, 505);
    EXPECT_EQ(signUp(secret(3), "Šimen").status, 200);
    EXPECT_EQ(signUp(secret(4), "šIMEN").status, 505);
    // The registered player edits the profile; the nickname sent along does not change.
    ASSERT_EQ(signUp(secret(1), "Other", "ana.new@example.com", "Anja").status, 200);
    auto p = server().storage().playerBySecret(secret(1));
    ASSERT_TRUE(p);
    // The edit asked for "Other", but only the e-mail and first name were taken over.
    EXPECT_EQ(p->nickname, "SkiAna");
    EXPECT_EQ(p->firstname, "Anja");
    EXPECT_EQ(p->email, "ana.new@example.com");
    // The ignored nickname must not be reserved either, or nobody else could take it.
    EXPECT_FALSE(server().storage().playerByNicknameKey("other"));
}

// The code is read out of the captured mail, as a player would do, and then redeemed for the
// profile's data.
TEST_P(GameApiTest, ServiceCodeFromTheLostProfileMailRestoresOnceAndExpires) {
    ASSERT_EQ(signUp(secret(1), "SkiAna", "Ana@Example.com").status, 200);
    // Asks in lower case for an address registered in mixed case; the mail must go to the address
    // as registered. The 19 characters after "code: " are the code, and an empty string means none
    // was found. The checks do not stop the lambda, because gtest's fatal ones need a function
    // that returns nothing.
    auto askForCode = [&] {
        size_t before = server().mails().size();
        HttpAnswer a = server().post("/api/lost-profile", "email=ana%40example.com");
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.body, "{\"ok\":true}");
        EXPECT_EQ(server().mails().size(), before + 1);
        std::string mail = server().mails().empty() ? "" : server().mails().back();
        EXPECT_NE(mail.find("To: Ana@Example.com\r\n"), std::string::npos) << mail;
        size_t at = mail.find("code: ");
        return at == std::string::npos ? std::string() : mail.substr(at + 6, 19);
    };
    // The status is 200 whether the code works or not; the type in the answer tells them apart, 1
    // for a restored profile and 0 for no match.
    auto redeem = [&](const std::string& code) {
        HttpAnswer a = server().post("/api/service", data("{\"key\":\"" + code + "\"}"));
        EXPECT_EQ(a.status, 200);
        return parseJson(a.body);
    };

    std::string code = askForCode();
    ASSERT_FALSE(code.empty());
    auto restored = redeem(code);
    ASSERT_EQ(restored["type"].GetInt(), 1);
    EXPECT_STREQ(restored["data"]["user_secret"].GetString(), secret(1).c_str());
    EXPECT_STREQ(restored["data"]["username"].GetString(), "SkiAna");
    EXPECT_STREQ(restored["data"]["email"].GetString(), "Ana@Example.com");
    EXPECT_STREQ(restored["data"]["firstname"].GetString(), "Ana");
    EXPECT_STREQ(restored["data"]["lastname"].GetString(), "Novak");
    EXPECT_STREQ(restored["data"]["country"].GetString(), "SLOVENIA");
    EXPECT_EQ(redeem(code)["type"].GetInt(), 0) << "a code works only once";

    std::string late = askForCode();
    // Exactly 86,400 seconds later the code is already void; the last second that works is tested
    // below.
    server().clock().advance(24 * 3600);
    EXPECT_EQ(redeem(late)["type"].GetInt(), 0) << "a code expires after 24 hours";
    std::string inTime = askForCode();
    // A new request must not hand out the expired code again.
    EXPECT_NE(inTime, late);
    // One second short of the limit, 86,399 seconds after the code was made.
    server().clock().advance(24 * 3600 - 1);
    EXPECT_EQ(redeem(inTime)["type"].GetInt(), 1) << "a code works until then";
}

// Two limits work together here: one on requests from a client, answered with 429, and one on
// mails to an address, which is silent.
TEST_P(GameApiTest, LostProfileAnswersAlikeForUnknownAddressesAndLimitsEachAddress) {
    ASSERT_EQ(signUp(secret(1), "SkiAna", "ana@example.com").status, 200);
    HttpAnswer unknown = server().post("/api/lost-profile", "email=nobody%40example.com");
    EXPECT_EQ(unknown.status, 200);
    // The same body as for a known address, so the answer does not tell whether a profile exists.
    EXPECT_EQ(unknown.body, "{\"ok\":true}");
    EXPECT_TRUE(server().mails().empty());
    EXPECT_EQ(server().post("/api/lost-profile", "email=not-an-address").status, 400);
    // A second profile on the address: each request mails both, and only the first few requests do.
    ASSERT_EQ(signUp(secret(2), "SkiBor", "ANA@example.com").status, 200);
    // Starts at 1 because the request for the unknown address already counted. The malformed one
    // did not: with a limit of 5, that first request and these four use it up, and the next gets
    // 429.
    for (int i = 1; i < server::WebApi::kLostProfileRequestsPerHour; ++i) {
        HttpAnswer a = server().post("/api/lost-profile", "email=ana%40example.com");
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.body, "{\"ok\":true}");
    }
    EXPECT_EQ(server().post("/api/lost-profile", "email=ana%40example.com").status, 429);
    // Twice the limit, as each request that still sends mail writes to both profiles. The loop
    // must make at least as many requests as the mail limit for this number to be reached.
    EXPECT_EQ(server().mails().size(),
              static_cast<size_t>(2 * server::WebApi::kLostProfileMailsPerAddressPerHour));
    // Other clients asking for the same address send no more mail within the hour either.
    HttpAnswer other = rawRequest(server().port(), "POST /api/lost-profile HTTP/1.1\r\nHost: x\r\n"
                                                   "Content-Type: application/x-www-form-urlencoded\r\n"
                                                   "X-Forwarded-For: 203.0.113.9\r\nContent-Length: 21\r\n"
                                                   "Connection: close\r\n\r\nemail=ana@example.com");
    // The forwarded address makes this another client with its own request count, so it gets 200
    // and not 429. The mail count belongs to the address asked for and stays used up.
    EXPECT_EQ(other.status, 200);
    EXPECT_EQ(server().mails().size(),
              static_cast<size_t>(2 * server::WebApi::kLostProfileMailsPerAddressPerHour));

    // Wrong keys are answered normally until the attempts for the hour are spent.
    for (int i = 0; i < server::GameApi::kServiceAttemptsPerHour; ++i) {
        EXPECT_EQ(server().post("/api/service", data("{\"key\":\"WRONG\"}")).status, 200);
    }
    EXPECT_EQ(server().post("/api/service", data("{\"key\":\"WRONG\"}")).status, 429);
    // One second past the hour, after which attempts are accepted again.
    server().clock().advance(3601);
    EXPECT_EQ(server().post("/api/service", data("{\"key\":\"WRONG\"}")).status, 200);
}

// Runs the tests above once for each storage name, so both must give the same answers, down to the
// order of tied players.
INSTANTIATE_TEST_SUITE_P(Storage, GameApiTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace vorlo::test
