/*
 * Drives the web pages and their JSON API over HTTP, with every test run once for each storage
 * named at the end. Tests put data in through the game's requests and the fixture's storage calls,
 * then read it back through the web addresses, or look into the server's request log. The base
 * fixture asks webRoot() for the directory while it creates the server, so the pages are on disk
 * before the first request.
 */
#include "support/ApiFixture.h"
#include "support/Json.h"

#include "engine/Base64.h"

#include <filesystem>
#include <fstream>

namespace vorlo::test {

namespace {

class WebApiTest : public ApiFixture {
protected:
    // Runs from ApiFixture::SetUp(), after construction, so this override is the one called and
    // pages_ exists. The root is the site directory, which leaves secret.txt one level above it,
    // just where a path with ".." would lead.
    std::string webRoot() override {
        std::filesystem::create_directories(pages_.path() + "/site/js");
        write("site/index.html", "<html>list</html>");
        write("site/lost-profile.html", "<html>lost</html>");
        write("site/js/app.js", "let x = 1;");
        write("secret.txt", "outside the web root");
        return pages_.path() + "/site";
    }

    void write(const std::string& name, const std::string& text) {
        // The name is relative to the temporary directory, not to the web root, and its directory
        // must exist. The temporary stream closes at the end of the statement, so the text is
        // written out before the caller goes on.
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
    // The second ".." case is percent-encoded, so a check of the raw text for dots would miss it.
    // The directory js has no index page and must give 404, not a listing.
    const Case cases[] = {
        {"/web/", 200, "<html>list</html>"},        {"/web/index.html", 200, "<html>list</html>"},
        {"/web/js/app.js", 200, "let x = 1;"},      {"/lost-profile", 200, "<html>lost</html>"},
        {"/web/../secret.txt", 400, nullptr},       {"/web/%2e%2e/secret.txt", 400, nullptr},
        {"/web/js/../../secret.txt", 400, nullptr}, {"/web/js/", 404, nullptr},
        {"/web/missing.html", 404, nullptr},
    };
    for (const auto& c : cases) {
        HttpAnswer a = server().get(c.target);
        // 400 and 404 count as the same refusal, so a case listed with 400 also passes on 404.
        // Anything else must match exactly: a 200 for a refused path fails, and so does a 500.
        EXPECT_EQ(a.status == 400 || a.status == 404 ? (c.status == 400 || c.status == 404)
                                                     : a.status == c.status,
                  true)
            << c.target << " gave " << a.status;
        if (c.body) {
            EXPECT_EQ(a.body, c.body) << c.target;
        } else {
            // Whatever the refusal says, it must not carry the text of the file outside the root.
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
    // Ana's single jump is worth 1.2 * 20 + 120 + 55 = 199 points.
    ASSERT_EQ(upload("[" + result(secret(1), t, 0, ana, 220.0f) + "]").status, 200);
    float bor = points(230.0f, 56.0f);
    float bor2 = bor + points(190.5f, 45.5f);
    // Scores are running totals: Bor has 212 after jump 0, and jump 1 adds 154.1, which makes
    // 366.1 and puts him ahead of Ana.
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
    // Counts players, not results: three results were uploaded by two players.
    EXPECT_EQ(item["players"].GetInt(), 2);

    // The game puts the nickname into the address as it is; case does not matter.
    auto details = parseJson(server().get("/api/web/tournament?t=" + std::to_string(t) + "&u=bor").body);
    EXPECT_EQ(details["tournament"]["id"].GetInt64(), t);
    ASSERT_EQ(details["standings"].Size(), 2u);
    EXPECT_EQ(details["standings"][0]["place"].GetInt(), 0);
    EXPECT_STREQ(details["standings"][0]["username"].GetString(), "Bor");
    EXPECT_EQ(details["standings"][0]["jumps"].GetInt(), 2);
    // JSON numbers are read as doubles, so they are cast back to float before the comparison with
    // the float that was sent.
    EXPECT_FLOAT_EQ(static_cast<float>(details["standings"][1]["score"].GetDouble()), ana);
    const auto& you = details["you"];
    ASSERT_TRUE(you.IsObject());
    EXPECT_EQ(you["place"].GetInt(), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(you["score"].GetDouble()), bor2);
    ASSERT_EQ(you["results"].Size(), 2u);
    EXPECT_EQ(you["results"][1]["jump_number"].GetInt(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(you["results"][1]["distance"].GetDouble()), 190.5f);

    // A nickname that is missing, empty or unknown is no error here: the page still gets its
    // details, with "you" as null.
    for (const char* nobody : {"", "&u=", "&u=Nobody"}) {
        auto d =
            parseJson(server().get("/api/web/tournament?t=" + std::to_string(t) + std::string(nobody)).body);
        EXPECT_TRUE(d["you"].IsNull()) << nobody;
    }
    HttpAnswer unknown = server().get("/api/web/tournament?t=999&u=Ana");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body, "{\"error\":\"unknown tournament\"}");
    // An id that is not a number gives 400, while a well-formed id that no tournament has gives
    // 404.
    EXPECT_EQ(server().get("/api/web/tournament?t=abc").status, 400);
}

// A result item with a record attached as the game sends it (the bytes need not play here: a
// plausible tournament stores records without playing them).
std::string withRecord(std::string item, const std::string& record) {
    // Puts the field in front of the last character, so the item must end with its closing brace:
    // {"a":1} becomes {"a":1,"replay":"..."}. Base64 lets records with zero and non-text bytes
    // travel inside JSON.
    return item.insert(item.size() - 1, ",\"replay\":\"" + kite::base64Encode(record) + "\"");
}

TEST_P(WebApiTest, AnyoneCanDownloadAPlayersBestRecordedJumpAndSeeWhetherItWasChecked) {
    const int64_t t = addTournament(3, false);
    // The two escaped bytes are the UTF-8 form of one letter outside ASCII, which the address
    // below has to percent-encode and the file name has to drop.
    ASSERT_EQ(signUp(secret(1), "Ana\xC4\x8C_1").status, 200);
    ASSERT_EQ(signUp(secret(2), "Bor").status, 200);
    // Cumulative scores: the second jump gains the most, the third has no record.
    const float s0 = points(210.0f, 50.0f);
    // The jumps gain 182, 205 and 100 points, so the totals are 182, 387 and 487. The highest
    // total thus belongs to the weakest jump, and the best one has to be found by the differences.
    const float s1 = s0 + points(225.0f, 55.0f);
    const float s2 = s1 + points(150.0f, 40.0f);
    // The lengths are given because a string built from the bare literal would end at the zero
    // byte.
    ASSERT_EQ(upload("[" + withRecord(result(secret(1), t, 0, s0, 210.0f), std::string("first\0jump", 10)) +
                     "," + withRecord(result(secret(1), t, 1, s1, 225.0f), std::string("second\xff\x00", 8)) +
                     "," + result(secret(1), t, 2, s2, 150.0f) + "]")
                  .status,
              200);
    ASSERT_EQ(upload("[" + result(secret(2), t, 0, s0, 210.0f) + "]").status, 200);

    auto details = parseJson(server().get("/api/web/tournament?t=" + std::to_string(t)).body);
    EXPECT_STREQ(details["tournament"]["verify"].GetString(), "plausible");
    ASSERT_EQ(details["standings"].Size(), 2u);
    // Ana's row says a record is there although one of her three jumps has none; Bor's says there
    // is none. Neither is checked, as this tournament does not require it.
    for (const auto& row : details["standings"].GetArray()) {
        const bool ana = std::string(row["username"].GetString()) == "Ana\xC4\x8C_1";
        EXPECT_EQ(row["replay"].GetBool(), ana) << row["username"].GetString();
        EXPECT_FALSE(row["checked"].GetBool());
    }

    // The nickname's case does not matter, and the file is named after the tournament, the player (its
    // plain letters only, since the name goes into a header) and the jump.
    HttpAnswer best = server().get("/api/web/replay?t=" + std::to_string(t) + "&u=ana%C4%8C_1");
    ASSERT_EQ(best.status, 200) << best.body;
    // The download is the raw record, decoded again, with its last zero byte intact.
    EXPECT_EQ(best.body, std::string("second\xff\x00", 8));
    EXPECT_NE(best.head.find("Content-Type: application/octet-stream"), std::string::npos);
    // The file name counts jumps from 1, so jump_number 1 becomes jump-2, and gives the distance
    // with one decimal.
    EXPECT_NE(best.head.find("Content-Disposition: attachment; filename=\"tournament-" + std::to_string(t) +
                             "-Ana_1-jump-2-225.0m.replay\""),
              std::string::npos)
        << best.head;
    // The same results sent again without their records (as after a lost answer) keep the records.
    ASSERT_EQ(
        upload("[" + result(secret(1), t, 0, s0, 210.0f) + "," + result(secret(1), t, 1, s1, 225.0f) + "]")
            .status,
        200);
    // Had the repeated upload cleared the records, this would answer with an error instead of the
    // bytes.
    EXPECT_EQ(server().get("/api/web/replay?t=" + std::to_string(t) + "&u=Ana%C4%8C_1").body,
              std::string("second\xff\x00", 8));

    // Bor has a result but no record, which is told apart from a player who is not known. Leaving
    // out the nickname counts as an unknown player.
    const struct {
        std::string query;
        int status;
        const char* error;
    } refused[] = {
        {"t=" + std::to_string(t) + "&u=Bor", 404, "no jump record stored"},
        {"t=" + std::to_string(t) + "&u=Nobody", 404, "unknown player"},
        {"t=" + std::to_string(t), 404, "unknown player"},
        {"t=999&u=Bor", 404, "unknown tournament"},
        {"t=abc&u=Bor", 400, "t must be a tournament id"},
    };
    for (const auto& c : refused) {
        HttpAnswer a = server().get("/api/web/replay?" + c.query);
        EXPECT_EQ(a.status, c.status) << c.query;
        EXPECT_EQ(a.body, std::string("{\"error\":\"") + c.error + "\"}") << c.query;
    }

    const int64_t required = addTournament(3, true);
    auto checked = parseJson(server().get("/api/web/tournament?t=" + std::to_string(required)).body);
    EXPECT_STREQ(checked["tournament"]["verify"].GetString(), "required");
}

TEST_P(WebApiTest, TheRequestLogHoldsNoQueryBodySecretOrAddress) {
    int64_t t = addTournament();
    ASSERT_EQ(signUp(secret(1), "Ana", "ana@example.com").status, 200);
    ASSERT_EQ(standings(t, secret(1)).status, 200);
    ASSERT_EQ(server().post("/api/lost-profile", "email=ana%40example.com").status, 200);
    ASSERT_EQ(server().get("/api/web/tournament?t=" + std::to_string(t) + "&u=Ana").status, 200);
    // By now secrets, a mail address and a nickname have gone through the server, some in a body
    // and some in a query.
    std::string log = server().log();
    // The spaces on both sides pin the path directly against the status, so a query left between
    // them would fail the match.
    EXPECT_NE(log.find(" POST /api/signup 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" GET /api/standings 200 "), std::string::npos) << log;
    EXPECT_NE(log.find(" POST /api/lost-profile 200 "), std::string::npos) << log;
    // The standings request carries the secret in base64, where a search for its plain text finds
    // nothing; "?" and "data=" catch that form. The lower-case "ana" stands for the mail address,
    // "u=Ana" for the nickname.
    for (const std::string& leak : {std::string("?"), std::string("data="), secret(1), std::string("ana"),
                                    std::string("example.com"), std::string("u=Ana")}) {
        EXPECT_EQ(log.find(leak), std::string::npos) << leak << " in\n" << log;
    }
}

// The value picks the database in ApiFixture::SetUp() and also ends the test's name, so it may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Storage, WebApiTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace vorlo::test
