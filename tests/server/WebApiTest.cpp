/*
 * Tests the web side of the server over HTTP: static pages, the JSON for the tournament pages,
 * redirects, and what the request log may contain. WebApiTest extends ApiFixture, whose SetUp asks
 * webRoot() for the folder to serve and then starts the server. Tests fill the database through
 * the helpers of the fixture and read it back through the public addresses. Each test runs once
 * with SQLite and once with PostgreSQL.
 */
#include "support/ApiFixture.h"
#include "support/Json.h"

#include <filesystem>
#include <fstream>

namespace vorlo::test {

namespace {

class WebApiTest : public ApiFixture {
protected:
    // Runs inside SetUp, before the server exists, so the pages are in place when it starts. The
    // folder served is site, one level below the temporary folder.
    std::string webRoot() override {
        std::filesystem::create_directories(pages_.path() + "/site/js");
        write("site/index.html", "<html>list</html>");
        write("site/lost-profile.html", "<html>lost</html>");
        write("site/js/app.js", "let x = 1;");
        // Lies next to site and not in it, so only a path that climbs out of the web root could
        // reach it.
        write("secret.txt", "outside the web root");
        return pages_.path() + "/site";
    }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(pages_.path() + "/" + name) << text;
    }

    TempDir pages_;
};

TEST_P(WebApiTest, StaticPagesAreServedFromTheWebRootOnly) {
    struct Case {
        const char* target;
        int status;
        const char* body; // nullptr: any
    };
    // The climbing paths come plain, percent-encoded and starting from an existing subfolder,
    // since a check made before decoding would miss the second form.
    const Case cases[] = {
        {"/web/", 200, "<html>list</html>"},        {"/web/index.html", 200, "<html>list</html>"},
        {"/web/js/app.js", 200, "let x = 1;"},      {"/lost-profile", 200, "<html>lost</html>"},
        {"/web/../secret.txt", 400, nullptr},       {"/web/%2e%2e/secret.txt", 400, nullptr},
        {"/web/js/../../secret.txt", 400, nullptr}, {"/web/js/", 404, nullptr},
        {"/web/missing.html", 404, nullptr},
    };
    for (const auto& c : cases) {
        HttpAnswer a = server().get(c.target);
        // 400 and 404 count as equal, so either kind of refusal passes; other statuses must match
        // exactly.
        EXPECT_EQ(a.status == 400 || a.status == 404 ? (c.status == 400 || c.status == 404)
                                                     : a.status == c.status,
                  true)
            << c.target << " gave " << a.status;
        if (c.body) {
            EXPECT_EQ(a.body, c.body) << c.target;
        } else {
            // Whatever the status, the text of the outside file must not appear in the answer.
            EXPECT_EQ(a.body.find("outside the web root"), std::string::npos) << c.target;
        }
    }
    EXPECT_NE(server().get("/web/js/app.js").head.find("javascript"), std::string::npos);
    HttpAnswer root = server().get("/");
    EXPECT_EQ(root.status, 302);
    EXPECT_NE(root.head.find("Location: /web/"), std::string::npos);
}

TEST_P(WebApiTest, TournamentListAndDetailsShowWhatTheDatabaseHolds) {
    int64_t t = addTournament();
    ASSERT_EQ(signUp(secret(1), "Ana").status, 200);
    ASSERT_EQ(signUp(secret(2), "Bor").status, 200);
    float ana = points(220.0f, 55.0f);
    ASSERT_EQ(upload("[" + result(secret(1), t, 0, ana, 220.0f) + "]").status, 200);
    float bor = points(230.0f, 56.0f);
    // Scores are cumulative. Bor has 36 + 120 + 56 = 212 after the first jump and adds -11.4 + 120
    // + 45.5 = 154.1, which makes 366.1. Ana has 24 + 120 + 55 = 199, so Bor leads.
    float bor2 = bor + points(190.5f, 45.5f);
    ASSERT_EQ(
        upload("[" + result(secret(2), t, 0, bor, 230.0f) + "," + result(secret(2), t, 1, bor2, 190.5f) + "]")
            .status,
        200);

    auto list = parseJson(server().get("/api/web/tournaments").body);
    ASSERT_EQ(list["tournaments"].Size(), 1u);
    const auto& item = list["tournaments"][0];
    EXPECT_EQ(item["id"].GetInt64(), t);
    EXPECT_STREQ(item["title"].GetString(), "Planica Cup");
    EXPECT_STREQ(item["body"].GetString(), "Three jumps on the big hill");
    EXPECT_STREQ(item["url"].GetString(), "https://example.com/cup");
    EXPECT_EQ(item["type"].GetInt(), 3);
    EXPECT_EQ(item["sponsor_id"].GetInt(), 104);
    EXPECT_TRUE(item["active"].GetBool());
    EXPECT_EQ(item["players"].GetInt(), 2);

    // The game puts the nickname into the address as it is; case does not matter.
    auto details = parseJson(server().get("/api/web/tournament?t=" + std::to_string(t) + "&u=bor").body);
    EXPECT_EQ(details["tournament"]["id"].GetInt64(), t);
    ASSERT_EQ(details["standings"].Size(), 2u);
    // Places count from 0, so the leader has place 0.
    EXPECT_EQ(details["standings"][0]["place"].GetInt(), 0);
    EXPECT_STREQ(details["standings"][0]["username"].GetString(), "Bor");
    EXPECT_EQ(details["standings"][0]["jumps"].GetInt(), 2);
    EXPECT_FLOAT_EQ(static_cast<float>(details["standings"][1]["score"].GetDouble()), ana);
    const auto& you = details["you"];
    ASSERT_TRUE(you.IsObject());
    EXPECT_EQ(you["place"].GetInt(), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(you["score"].GetDouble()), bor2);
    ASSERT_EQ(you["results"].Size(), 2u);
    EXPECT_EQ(you["results"][1]["jump_number"].GetInt(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(you["results"][1]["distance"].GetDouble()), 190.5f);

    // No u at all, an empty one and an unknown nickname all give a null "you" and not an error.
    for (const char* nobody : {"", "&u=", "&u=Nobody"}) {
        auto d =
            parseJson(server().get("/api/web/tournament?t=" + std::to_string(t) + std::string(nobody)).body);
        EXPECT_TRUE(d["you"].IsNull()) << nobody;
    }
    HttpAnswer unknown = server().get("/api/web/tournament?t=999&u=Ana");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body, "{\"error\":\"unknown tournament\"}");
    // A tournament number that does not parse is a bad request, unlike a number that is merely
    // unknown.
    EXPECT_EQ(server().get("/api/web/tournament?t=abc").status, 400);
}

TEST_P(WebApiTest, TheRequestLogHoldsNoQueryBodySecretOrAddress) {
    int64_t t = addTournament();
    ASSERT_EQ(signUp(secret(1), "Ana", "ana@example.com").status, 200);
    // This request carries the secret base64-encoded in its query, so the log is searched for
    // "data=" and "?" as well as for the plain secret.
    ASSERT_EQ(standings(t, secret(1)).status, 200);
    ASSERT_EQ(server().post("/api/lost-profile", "email=ana%40example.com").status, 200);
    ASSERT_EQ(server().get("/api/web/tournament?t=" + std::to_string(t) + "&u=Ana").status, 200);
    std::string log = server().log();
    EXPECT_NE(log.find(" POST /api/signup 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" GET /api/standings 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" POST /api/lost-profile 200 "), std::string::npos) << log;
    // The search is case-sensitive: "ana" finds the mail address, "u=Ana" the nickname in the
    // query.
    for (const std::string& leak : {std::string("?"), std::string("data="), secret(1), std::string("ana"),
                                    std::string("example.com"), std::string("u=Ana")}) {
        EXPECT_EQ(log.find(leak), std::string::npos) << leak << " in\n" << log;
    }
}

// The parameter is also the suffix of the test name, so a failure shows which storage it happened
// with.
INSTANTIATE_TEST_SUITE_P(Storage, WebApiTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace vorlo::test
