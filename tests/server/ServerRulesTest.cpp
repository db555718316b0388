/*
 * Checks the server's rules by calling them directly, without HTTP: which jumps and names are
 * accepted, how a request's fields are decoded, and how service codes, command lines and times are
 * handled. Several tests walk through a table of inputs with the expected answers, often with a
 * refused input just beyond an accepted one. The last tests use a database file in a temporary
 * folder, to see that GameApi refuses very deep JSON and that SqliteConnection binds parameters by
 * number and reports a full database as its own kind of error.
 */
#include "GameApi.h"
#include "JumpRules.h"
#include "ProfileRules.h"
#include "ServerOptions.h"
#include "ServiceCodes.h"
#include "SqliteConnection.h"
#include "SqliteStorage.h"
#include "TimeSpec.h"
#include "WireFormat.h"
#include "support/TempDir.h"
#include "support/TestClock.h"

#include "engine/Base64.h"

#include <gtest/gtest.h>

#include <set>

namespace vorlo::test {

namespace {

using namespace server;

// The points of one jump, in 32-bit floats; kept is what the marks add. 210 m with 50 kept gives
// 12 + 120 + 50 = 182.
float gamePoints(float distance, float kept) {
    return 1.2f * (distance - 200.0f) + 120.0f + kept;
}

TEST(JumpRulesTest, AStepFitsItsDistanceWithZeroToSixtyForTheMarks) {
    struct Case {
        double previous;
        double score;
        double distance;
        bool plausible;
    };
    // At 210 m the step must lie from 1.2 * 10 + 120 = 132 to 132 + 60 = 192, both ends included.
    // A NaN compares false with every bound, so a check that only refused values found below or
    // above the range would let it through.
    const Case cases[] = {
        {0, 184.5, 210, true},               // the worked example: 12 + 120 + 52.5
        {0, 132, 210, true},                 // no marks at all
        {0, 192, 210, true},                 // three times 20
        {0, 192.5, 210, false},              // more than three times 20
        {0, 131.9, 210, false},              // less than no marks
        {100, 100 + 184.5, 210, true},       // scores are cumulative
        {100, 184.5, 210, false},            // ... so the step counts, not the score
        {-60, -60 + 132, 210, true},         // after an unfinished first jump
        {0, 1.2 * 59.5 + 180, 259.5, true},  // the hill's limit
        {0, 1.2 * 59.6 + 180, 259.6, false}, // beyond it
        {0, -240 + 120, 0, true},            // a jump of 0 m
        {0, -240 + 120, -0.5, false},        // a negative distance
        {0, 1e308, 210, false},              // absurd scores
        {0, std::numeric_limits<double>::quiet_NaN(), 210, false},
        {0, std::numeric_limits<double>::infinity(), 210, false},
        {0, 150, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JumpRules::plausibleStep(c.previous, c.score, c.distance), c.plausible)
            << c.previous << " -> " << c.score << " at " << c.distance;
    }
    // The device sums 32-bit floats; ten jumps of such sums stay plausible.
    std::map<int, JumpRecord> results;
    float score = 0;
    for (int i = 0; i < 10; ++i) {
        // Distances run from 190.3 m to 250.6 m, within the hill's limit, and the marks alternate
        // between 60 and 0, the two ends of the range, where rounding would first make a step
        // implausible.
        float distance = 190.3f + 6.7f * static_cast<float>(i);
        score += gamePoints(distance, i % 2 ? 0.0f : 60.0f);
        results[i] = {i, score, distance, "SLOVENIA", 50, ""};
    }
    EXPECT_TRUE(JumpRules::plausibleSequence(results));
}

TEST(JumpRulesTest, MissingJumpsInASequenceCountSixtyBelowTheOneBefore) {
    const float first = gamePoints(220, 50);
    // In numbers: first is 24 + 120 + 50 = 194, the missing jump takes it to 134, and the 177
    // points of the third jump make 311.
    const float afterGap = first - 60 + gamePoints(210, 45);
    std::map<int, JumpRecord> gap = {{0, {0, first, 220, "", 0, ""}}, {2, {2, afterGap, 210, "", 0, ""}}};
    EXPECT_TRUE(JumpRules::plausibleSequence(gap));
    // Without the 60 off, the score is 371, a step of 237 from 134 and above the 192 allowed at
    // 210 m.
    std::map<int, JumpRecord> noGapCounted = {{0, {0, first, 220, "", 0, ""}},
                                              {2, {2, first + gamePoints(210, 45), 210, "", 0, ""}}};
    EXPECT_FALSE(JumpRules::plausibleSequence(noGapCounted));
    std::map<int, JumpRecord> twoMissing = {{2, {2, -120 + gamePoints(210, 45), 210, "", 0, ""}}};
    EXPECT_TRUE(JumpRules::plausibleSequence(twoMissing));
    std::map<int, JumpRecord> negative = {{-1, {-1, gamePoints(210, 45), 210, "", 0, ""}}};
    EXPECT_FALSE(JumpRules::plausibleSequence(negative));
}

TEST(ProfileRulesTest, NamesEmailsCountriesAndSecrets) {
    struct Case {
        const char* text;
        bool name, email, country;
    };
    // Names allow neither spaces nor hyphens, and their limit counts letters, not bytes. A country
    // passes with punctuation in it, but not when it is empty, holds a control character such as a
    // tab, or ends in a lone first byte of a two-byte letter.
    const Case cases[] = {
        {"ANA_2", true, false, true},
        {"ŽigaČšž", true, false, true},
        {"Ana Marija", false, false, true},
        {"Ana-Marija", false, false, true},
        {"Ġ", false, false, true}, // the same first byte as Č, but not one of the six letters
        {"\xC5", false, false, false},
        {"", false, false, false},
        {"AAAAAAAAAAAAAAAAAAAAAAAAA", true, false, true},
        {"AAAAAAAAAAAAAAAAAAAAAAAAAA", false, false, true},
        {"ŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠŠ", true, false, true}, // 25 letters in 50 bytes
        {"ana@example.com", false, true, true},
        {"ANA.NOVAK+SKI@MAIL.EXAMPLE.SI", false, true, true},
        {"ana@example.info", false, true, true},
        {"ana@example.travel", false, false, true},
        {"ana@localhost", false, false, true},
        {"ana@@example.com", false, false, true},
        {"ana@example.com\n", false, false, false},
        {"COTE D'IVOIRE", false, false, true},
        {"SLO\tVENIA", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProfileRules::validName(c.text), c.name) << c.text;
        EXPECT_EQ(ProfileRules::validEmail(c.text), c.email) << c.text;
        EXPECT_EQ(ProfileRules::validCountry(c.text), c.country) << c.text;
    }
    EXPECT_FALSE(ProfileRules::validEmail(std::string(49, 'a') + "@example.com"));
    EXPECT_FALSE(ProfileRules::validCountry(std::string(65, 'A')));
    EXPECT_TRUE(ProfileRules::validSecret("ABCDEFGHIJK-LMNOPRSQWY-Z01234567"));
    EXPECT_FALSE(ProfileRules::validSecret("SHORT"));
    // As long as the accepted secret and different only in its last character, so it is the quote
    // that is refused.
    EXPECT_FALSE(ProfileRules::validSecret("ABCDEFGHIJK-LMNOPRSQWY-Z0123456'"));
    // The key folds case for letters beyond ASCII too, so names that differ only in the case of
    // such letters meet under one key.
    EXPECT_EQ(ProfileRules::nicknameKey("ŠimenŽČ_X"), "šimenžč_x");
    EXPECT_EQ(ProfileRules::emailKey("Ana@Example.COM"), "ana@example.com");
}

TEST(WireFormatTest, DataFieldIsRawBase64WithSpaceForPlus) {
    const std::string bytes = "\xfb\xff\xbf";
    const std::string encoded = kite::base64Encode(bytes); // "+/+/"
    ASSERT_EQ(encoded, "+/+/");
    EXPECT_EQ(WireFormat::dataField("data=+/+/"), bytes);
    EXPECT_EQ(WireFormat::dataField("data= / /"), bytes);
    EXPECT_EQ(WireFormat::dataField("x=1&data=+/+/&y=2"), bytes);
    // The field is taken raw: a space is read back as +, but a percent escape is not decoded, so
    // %2B is refused.
    EXPECT_FALSE(WireFormat::dataField("data=%2B/%2B/"));
    EXPECT_EQ(WireFormat::dataField("data="), ""); // and empty text is no JSON
    EXPECT_FALSE(WireFormat::dataField("dat=+/+/"));
    EXPECT_EQ(WireFormat::rawQuery("/api/standings?data=a+b"), "data=a+b");
    EXPECT_EQ(WireFormat::rawQuery("/api/standings"), "");
    EXPECT_EQ(WireFormat::formField("email=ana%40example.com", "email"), "ana@example.com");
    // formField() does decode, unlike dataField(): + becomes a space, and %40 an @. An escape with
    // one digit or with letters beyond f gives no value.
    EXPECT_EQ(WireFormat::formField("email=a+b", "email"), "a b");
    EXPECT_FALSE(WireFormat::formField("email=%4", "email"));
    EXPECT_FALSE(WireFormat::formField("email=%zz", "email"));
    EXPECT_FALSE(WireFormat::formField("mail=a", "email"));
}

TEST(ServiceCodesTest, CodesAreRandomGroupsOfAnUnambiguousAlphabet) {
    std::set<std::string> seen;
    std::set<char> letters;
    for (int i = 0; i < 200; ++i) {
        std::string code = ServiceCodes::generate();
        // Four groups of four with three hyphens make 19. It must be an ASSERT, as the next lines
        // index up to 14.
        ASSERT_EQ(code.size(), 19u);
        EXPECT_EQ(code[4], '-');
        EXPECT_EQ(code[14], '-');
        // Normalizing drops the hyphens, so 16 letters of each code are collected, 3200 in all.
        for (char c : ServiceCodes::normalize(code)) {
            letters.insert(c);
        }
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 200u);
    // 3200 draws from 32 letters miss none of them, and never use the look-alikes.
    EXPECT_EQ(letters.size(), 32u);
    for (char c : {'0', '1', 'O', 'I'}) {
        EXPECT_EQ(letters.count(c), 0u) << c;
    }
    EXPECT_EQ(ServiceCodes::normalize(" abcd-EFGH ijkl\tmnop"), "ABCDEFGHIJKLMNOP");
    // ab-cd normalizes to ABCD, so a code typed in small letters with other hyphens gives the same
    // hash.
    EXPECT_EQ(ServiceCodes::hash("ABCD"), ServiceCodes::hash(ServiceCodes::normalize("ab-cd")));
    EXPECT_EQ(ServiceCodes::hash("").size(), 64u);
    EXPECT_EQ(ServiceCodes::hash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(ServerOptionsTest, CommandLineAndTimes) {
    std::string error;
    // The brackets of an IPv6 address are dropped from the host, and the port is what follows
    // them, despite the colons inside.
    auto o = ServerOptions::parse({"--listen", "[::1]:9000", "--db", "postgresql://u@h/db", "--web-root", "w",
                                   "--outbox", "o", "--smtp", "smtp://relay:25"},
                                  error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host, "::1");
    EXPECT_EQ(o->port, 9000);
    EXPECT_EQ(o->db, "postgresql://u@h/db");
    EXPECT_EQ(o->smtp, "smtp://relay:25");
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--listen", "9000"},
                                               {"--listen", "host:70000"},
                                               {"--listen", "host:"},
                                               {"--db"},
                                               {"--port", "1"}}) {
        EXPECT_FALSE(ServerOptions::parse(bad, error)) << bad[0];
    }
    const int64_t now = 1767225600;
    EXPECT_EQ(parseTimeSpec("now", now), now);
    EXPECT_EQ(parseTimeSpec("now+7d", now), now + 7 * 86400);
    EXPECT_EQ(parseTimeSpec("now-90m", now), now - 5400);
    EXPECT_EQ(parseTimeSpec("1767225600", now), now);
    EXPECT_EQ(parseTimeSpec("2026-01-01T00:00:00Z", 0), now);
    EXPECT_EQ(formatUtc(now), "2026-01-01T00:00:00Z");
    EXPECT_EQ(parseTimeSpec("2028-02-29T23:59:59Z", 0), 1835481599);
    EXPECT_EQ(parseTimeSpec("9999-12-31T23:59:59Z", 0), 253402300799);
    // 0 is a valid answer here, so a failure has to show as an empty optional and not as 0.
    EXPECT_EQ(parseTimeSpec("1970-01-01T00:00:00Z", now), 0);
    // Only times on the calendar, from 1970 to the end of 9999.
    for (const char* bad : {"",
                            "tomorrow",
                            "now+",
                            "now+7w",
                            "now+-1d",
                            "2026-01-01 00:00:00",
                            "2026-13-45T99:00:00Z",
                            "2027-02-29T00:00:00Z",
                            "2026-04-31T00:00:00Z",
                            "2026-01-01T24:00:00Z",
                            "2026-01-01T23:60:00Z",
                            "2026-01-01T23:59:60Z",
                            "1969-12-31T23:59:59Z",
                            "+026-01-01T00:00:00Z",
                            "2026-1-01T00:00:00Z",
                            "9223372036854775807",
                            "253402300800",
                            "-1",
                            "now-99999999999d",
                            "now+9999999999999d",
                            "now-2000000000s"}) {
        // The last three are well formed and fail on their result: now-2000000000s gives
        // 1767225600 - 2000000000 = -232774400, before 1970, and now+9999999999999d lies past the
        // year 9999.
        EXPECT_FALSE(parseTimeSpec(bad, now)) << bad;
    }
}

TEST(GameApiDirectTest, A100000DeepDocumentIsRefusedWithoutRecursion) {
    TempDir dir;
    SqliteStorage storage(dir.path() + "/vorlo.db");
    TestClock clock(1767225600);
    GameApi api(storage, clock);
    // Balanced and so well-formed JSON: it must be refused for its depth, and a parser that
    // recursed once per level could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(api.jump("data=" + kite::base64Encode(deep)).status, 400);
    EXPECT_EQ(api.signUp("data=" + kite::base64Encode(deep)).status, 400);
    EXPECT_EQ(api.standings("data=" + kite::base64Encode(deep)).status, 400);
    std::string nestedObjects;
    for (int i = 0; i < 100000; ++i) {
        nestedObjects += "{\"a\":";
    }
    nestedObjects += "1" + std::string(100000, '}');
    EXPECT_EQ(api.service("data=" + kite::base64Encode(nestedObjects), "127.0.0.1").status, 400);
    EXPECT_TRUE(storage.tournaments().empty());
}

// Both storages share their statements, so SQLite must bind $N as PostgreSQL does: a repeated $1 is one
// value, and a statement that would bind out of order is refused instead of mixing up the values.
TEST(SqliteConnectionTest, ParametersAreBoundAsNumbered) {
    TempDir dir;
    SqliteConnection c(dir.path() + "/vorlo.db");
    // Three values for four places: $1 takes 20 twice, which gives 40.
    auto q = c.query("SELECT $1 + $1, $2, $3", int64_t{20}, std::string("two"), 0.5);
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.integer(0), 40);
    EXPECT_EQ(q.text(1), "two");
    EXPECT_EQ(q.real(2), 0.5);
    EXPECT_FALSE(q.step());
    // Numbers out of order, bare question marks and a named parameter are each refused with an
    // exception.
    for (const char* sql : {"SELECT $2, $1", "SELECT ?, ?", "SELECT :a"}) {
        EXPECT_THROW(c.query(sql, int64_t{1}, int64_t{2}), StorageError) << sql;
    }
}

// A database that cannot grow says so as "full", which the routes answer 503 instead of 500.
TEST(SqliteConnectionTest, AFullDatabaseIsTold) {
    TempDir dir;
    SqliteConnection c(dir.path() + "/vorlo.db");
    c.exec("CREATE TABLE t (x TEXT)");
    // With SQLite's usual page of 4096 bytes this is 32 KiB, so a few of the 1000 rows of 4000
    // bytes fill it.
    c.exec("PRAGMA max_page_count = 8");
    // Starts as another kind, so the test fails if no insert throws.
    StorageError::Kind kind = StorageError::Kind::Other;
    try {
        for (int i = 0; i < 1000; ++i) {
            c.query("INSERT INTO t VALUES ($1)", std::string(4000, 'x')).step();
        }
    } catch (const StorageError& e) {
        kind = e.kind();
    }
    EXPECT_EQ(kind, StorageError::Kind::Full);
    try {
        c.query("SELECT nothing FROM nowhere").step();
        ADD_FAILURE() << "a bad statement passed";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.kind(), StorageError::Kind::Other);
    }
}

} // namespace

} // namespace vorlo::test
