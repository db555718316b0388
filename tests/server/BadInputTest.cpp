/*
 * Sends malformed, oversized and SQL-bearing requests to a server that already holds one player,
 * one tournament and one result, and checks the status of each answer. SetUp() stores that state
 * and snapshot() reads it back through the public requests, so a refused request that still left a
 * trace shows up as changed text. The first test walks a table of bad requests against one
 * snapshot. The second sends SQL text in places where it is allowed and checks that it is kept, or
 * matches nothing. Both run once for each storage name given at the end.
 */
#include "support/ApiFixture.h"
#include "support/Json.h"

#include "engine/Base64.h"

namespace vorlo::test {

namespace {

class BadInputTest : public ApiFixture {
protected:
    // Registers Ana under secret(1) and stores her jump 0, so the tests start from tables that
    // have something to lose.
    void SetUp() override {
        ApiFixture::SetUp();
        // A skip in the base SetUp() only returns from that function, so it must be checked here
        // before the server is used.
        if (IsSkipped()) {
            return;
        }
        t_ = addTournament();
        ASSERT_EQ(signUp(secret(1), "Ana", "ana@example.com").status, 200);
        // Jump 0 is taken from here on, which is why the table's uploads for secret(1) use jump 1.
        ASSERT_EQ(upload("[" + result(secret(1), t_, 0, points(212.0f, 53.0f), 212.0f) + "]").status, 200);
    }

    // Everything a player or a page can see.
    std::string snapshot() {
        // Joins the bodies of four GET answers into one string to compare as a whole. Statuses are
        // not part of it, and the last request looks the player up by the nickname Ana from
        // SetUp().
        return server().get("/api/?news=0&banners=0&tournaments=true").body + standings(t_, secret(1)).body +
               server().get("/api/web/tournaments").body +
               server().get("/api/web/tournament?t=" + std::to_string(t_) + "&u=Ana").body;
    }

    int64_t t_ = 0;
};

std::string profile(const std::string& secret, const std::string& first, const std::string& nick,
                    const std::string& mail, const std::string& country) {
    return "{\"user_secret\":\"" + secret + "\",\"firstname\":\"" + first +
           "\",\"lastname\":\"Novak\",\"username\":\"" + nick + "\",\"mail\":\"" + mail +
           "\",\"country\":\"" + country + "\"}";
}

// Each row breaks one thing in a request. The row's label is printed on failure, because the loop
// goes on after a mismatch.
TEST_P(BadInputTest, EveryRequestRefusesMalformedInputAndChangesNothing) {
    // This secret is never registered, so a player found under it at the end can only come from a
    // signup that should have been refused.
    const std::string s = secret(2);
    // A result that fits as Ana's next jump: scores are running totals, so two equal jumps make
    // twice the points of one. Rows that wrap, repeat or cut it are therefore refused for that
    // change and not for its values.
    const std::string good = result(secret(1), t_, 1, points(212.0f, 53.0f) * 2, 212.0f);
    // The brackets balance, so these rows test depth and not a syntax error. The 200,000
    // characters become 266,668 in Base64, which a form body can carry but a request line cannot.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // As deep as still fits a request line.
    const std::string deepQuery = std::string(2900, '[') + std::string(2900, ']');
    // Holds no double quote and no backslash, so it can stand inside a JSON string unchanged.
    const std::string sql = "x'); DROP TABLE players; --";
    struct Case {
        const char* what;
        const char* path; // POST unless it is the standings
        std::string payload;
        int status;
    };
    // The expected status is 400 except in three rows. The 10 MB body gets 413 and tournament 999
    // gets 404. A standings request with SQL as its secret gets 200, since a reader without a
    // result may still see the table. That row names tournament 1 and not t_, so it needs the
    // tournament from SetUp() to have the id 1.
    const std::vector<Case> cases = {
        // Every request: not Base64, no data field, not JSON, deep nesting, not UTF-8. 100,000 levels
        // fit in a form body (a tournament's uploads carry records): the iterative parser takes them
        // without recursion and the rules refuse what it gives.
        {"jump: not Base64", "/api/jump", "data=@@@@", 400},
        {"jump: no data field", "/api/jump", "json=" + kite::base64Encode("[" + good + "]"), 400},
        {"jump: not JSON", "/api/jump", data("[" + good), 400},
        {"jump: deep nesting", "/api/jump", data(deep), 400},
        {"jump: not UTF-8", "/api/jump",
         data("[" + result(secret(1), t_, 1, 1, 200, "SLOV\xC3\x28NIA") + "]"), 400},
        {"signup: not Base64", "/api/signup", "data=YWJj=", 400},
        {"signup: not JSON", "/api/signup", data("{\"user_secret\":"), 400},
        {"signup: deep nesting", "/api/signup", data(deep), 400},
        {"signup: not UTF-8", "/api/signup", data(profile(s, "An\xFF", "Bor", "b@example.com", "SLOVENIA")),
         400},
        {"service: not Base64", "/api/service", "data=a", 400},
        {"service: not JSON", "/api/service", data("key=ABCD"), 400},
        {"service: deep nesting", "/api/service", data(deep), 400},
        {"service: not UTF-8", "/api/service", data("{\"key\":\"\xED\xA0\x80\"}"), 400},
        {"standings: not Base64", "/api/standings", "data=%%%", 400},
        {"standings: not JSON", "/api/standings", data("{\"tournament_id\" : }"), 400},
        {"standings: deep nesting", "/api/standings", data(deepQuery), 400},
        // Missing members and members of the wrong type.
        {"jump: an empty array", "/api/jump", data("[]"), 400},
        {"jump: not an array", "/api/jump", data(good), 400},
        {"jump: no score", "/api/jump",
         data("[{\"user_secret\":\"" + secret(1) +
              "\",\"tournament_id\":1,\"jump_number\":1,\"distance\":200,"
              "\"country\":\"SLOVENIA\",\"helmet\":50}]"),
         400},
        {"jump: tournament id as text", "/api/jump",
         data("[{\"user_secret\":\"" + secret(1) +
              "\",\"tournament_id\":\"1\",\"jump_number\":1,\"score\":1,"
              "\"distance\":200,\"country\":\"SLOVENIA\",\"helmet\":50}]"),
         400},
        {"jump: jump number 1.5", "/api/jump",
         data("[{\"user_secret\":\"" + secret(1) +
              "\",\"tournament_id\":1,\"jump_number\":1.5,\"score\":1,"
              "\"distance\":200,\"country\":\"SLOVENIA\",\"helmet\":50}]"),
         400},
        {"jump: score as text", "/api/jump",
         data("[{\"user_secret\":\"" + secret(1) +
              "\",\"tournament_id\":1,\"jump_number\":1,\"score\":\"1\","
              "\"distance\":200,\"country\":\"SLOVENIA\",\"helmet\":50}]"),
         400},
        {"jump: a score too big for a double", "/api/jump",
         data("[{\"user_secret\":\"" + secret(1) +
              "\",\"tournament_id\":1,\"jump_number\":1,\"score\":1e400,"
              "\"distance\":200,\"country\":\"SLOVENIA\",\"helmet\":50}]"),
         400},
        {"jump: two players at once", "/api/jump",
         data("[" + good + "," + result(s, t_, 0, points(200, 50), 200) + "]"), 400},
        {"jump: the same jump twice", "/api/jump", data("[" + good + "," + good + "]"), 400},
        {"signup: no country", "/api/signup",
         data("{\"user_secret\":\"" + s +
              "\",\"firstname\":\"A\",\"lastname\":\"B\",\"username\":\"C\","
              "\"mail\":\"c@example.com\"}"),
         400},
        {"signup: nickname as a number", "/api/signup",
         data("{\"user_secret\":\"" + s +
              "\",\"firstname\":\"A\",\"lastname\":\"B\",\"username\":7,"
              "\"mail\":\"c@example.com\",\"country\":\"SLOVENIA\"}"),
         400},
        {"signup: an array", "/api/signup", data("[1]"), 400},
        {"service: key as a number", "/api/service", data("{\"key\":12345}"), 400},
        {"service: no key", "/api/service", data("{}"), 400},
        {"standings: no secret", "/api/standings", data("{\"tournament_id\" : 1}"), 400},
        {"standings: tournament id as text", "/api/standings",
         data("{\"tournament_id\" : \"1\", \"user_secret\" : \"" + secret(1) + "\"}"), 400},
        {"standings: jump number as text", "/api/standings",
         data("{\"tournament_id\" : 1, \"jump_number\" : \"0\", \"user_secret\" : \"" + secret(1) + "\"}"),
         400},
        // SQL metacharacters in every text field the rules refuse.
        {"signup: SQL in the secret", "/api/signup",
         data(profile(sql, "Ana", "Bor", "b@example.com", "SLOVENIA")), 400},
        {"signup: SQL in the first name", "/api/signup",
         data(profile(s, sql, "Bor", "b@example.com", "SLOVENIA")), 400},
        {"signup: SQL in the nickname", "/api/signup",
         data(profile(s, "Ana", sql, "b@example.com", "SLOVENIA")), 400},
        {"signup: SQL in the e-mail", "/api/signup",
         data(profile(s, "Ana", "Bor", sql + "@x.com", "SLOVENIA")), 400},
        {"signup: a control character in the country", "/api/signup",
         data(profile(s, "Ana", "Bor", "b@example.com", "SLO\\u0000VENIA")), 400},
        {"signup: a nickname of 26 letters", "/api/signup",
         data(profile(s, "Ana", std::string(26, 'B'), "b@example.com", "SLOVENIA")), 400},
        {"jump: SQL in the secret", "/api/jump", data("[" + result(sql, t_, 1, 1, 200) + "]"), 400},
        {"standings: SQL in the secret", "/api/standings",
         data("{\"tournament_id\" : 1, \"user_secret\" : \"" + sql + "\"}"), 200},
        // The limits.
        {"jump: a 10 MB body", "/api/jump", "data=" + std::string(10 << 20, 'A'), 413},
        {"standings: an unknown tournament", "/api/standings",
         data("{\"tournament_id\" : 999, \"user_secret\" : \"" + secret(1) + "\"}"), 404},
    };
    // Taken once before the loop. If a row changes something, that row and the ones after it fail,
    // so the first label reported is the one to look at.
    const std::string before = snapshot();
    for (const auto& c : cases) {
        // Standings are read with GET, so the payload becomes the query string; the other paths
        // take it as a form body.
        HttpAnswer a = std::string(c.path) == "/api/standings"
                           ? server().get(std::string(c.path) + "?" + c.payload)
                           : server().post(c.path, c.payload);
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    // Asks the storage directly, which the answers in snapshot() do not do for this secret.
    EXPECT_FALSE(server().storage().playerBySecret(s));
    EXPECT_TRUE(server().mails().empty());
}

TEST_P(BadInputTest, FreeTextIsStoredVerbatimNotRunAsSql) {
    // A country may hold an apostrophe (COTE D'IVOIRE), so SQL text there is stored as it is.
    const std::string country = "COTE D'IVOIRE\"; DROP TABLE results; --";
    // The same text as country with the double quote escaped for JSON. The parser removes the
    // backslash, so the stored value must equal country and not this string.
    std::string escaped = "COTE D'IVOIRE\\\"; DROP TABLE results; --";
    ASSERT_EQ(
        server().post("/api/signup", data(profile(secret(2), "Bor", "Bor", "b@example.com", escaped))).status,
        200);
    EXPECT_EQ(server().storage().playerBySecret(secret(2))->country, country);
    // The country also travels with each result, so the text passes through the upload's
    // statements as well as the signup's.
    HttpAnswer a = upload("[" + result(secret(2), t_, 0, points(200.0f, 40.0f), 200.0f, escaped) + "]");
    EXPECT_EQ(a.status, 200) << a.body;
    // Ana from SetUp() and Bor: the results table is still there and took the new row.
    EXPECT_EQ(parseJson(a.body)["total"].GetInt(), 2);
    // A service key or a page's nickname with SQL in it is just one that matches nothing.
    auto service = parseJson(server().post("/api/service", data("{\"key\":\"' OR '1'='1\"}")).body);
    // Type 0 is the answer for a key that matches nothing. Had the quote ended the SQL string, the
    // condition would have matched some row.
    EXPECT_EQ(service["type"].GetInt(), 0);
    // The percent-encoded nickname reads ' OR 1=1-- once decoded.
    auto page =
        parseJson(server().get("/api/web/tournament?t=" + std::to_string(t_) + "&u=%27%20OR%201%3D1--").body);
    EXPECT_TRUE(page["you"].IsNull());
    // Both players are still listed although the page found no player of its own.
    EXPECT_EQ(page["standings"].Size(), 2u);
}

// The lambda makes the parameter the last part of the test's name, so a failure shows which
// storage it came from. Names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Storage, BadInputTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace vorlo::test
