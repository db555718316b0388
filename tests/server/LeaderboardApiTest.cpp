#include "support/ApiFixture.h"
#include "support/Json.h"

#include <string>
#include <vector>

namespace vorlo::test {

namespace {

class LeaderboardApiTest : public ApiFixture {
protected:
    // The game's report of one player's best values, as (board, value) pairs.
    HttpAnswer report(const std::string& secret, const std::vector<std::pair<int, int64_t>>& values) {
        std::string records;
        for (const auto& [board, value] : values) {
            records += (records.empty() ? "" : ",") + std::string("{\"board\":") + std::to_string(board) +
                       ",\"value\":" + std::to_string(value) + "}";
        }
        return server().post("/api/records",
                             data("{\"user_secret\":\"" + secret + "\",\"records\":[" + records + "]}"));
    }
    rapidjson::Document board(int board, const std::string& secret) {
        HttpAnswer a = server().post("/api/leaderboard", data("{\"board\":" + std::to_string(board) +
                                                              ",\"user_secret\":\"" + secret + "\"}"));
        EXPECT_EQ(a.status, 200) << a.body;
        return parseJson(a.body);
    }
    // "name:value" of each row, best first.
    static std::vector<std::string> rows(const rapidjson::Document& doc) {
        std::vector<std::string> out;
        int place = 0;
        for (const auto& row : doc["rows"].GetArray()) {
            EXPECT_EQ(row["place"].GetInt(), place++);
            out.push_back(std::string(row["username"].GetString()) + ":" +
                          std::to_string(row["value"].GetInt64()));
        }
        return out;
    }
    void registerPlayers(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(signUp(secret(i), "Jumper" + std::to_string(i)).status, 200);
        }
    }
};

TEST_P(LeaderboardApiTest, KeepsEachPlayersBestAndRanksTiesByWhoReachedThemFirst) {
    registerPlayers(3);
    ASSERT_EQ(report(secret(0), {{0, 14780}, {1, 500}}).status, 200);
    server().clock().advance(10);
    ASSERT_EQ(report(secret(1), {{0, 15000}}).status, 200);
    server().clock().advance(10);
    // The same distance later ranks behind the one who reached it first.
    ASSERT_EQ(report(secret(2), {{0, 14780}}).status, 200);
    server().clock().advance(10);
    // A lower value never replaces a best, and an equal one does not move its time on.
    ASSERT_EQ(report(secret(1), {{0, 12000}}).status, 200);
    ASSERT_EQ(report(secret(0), {{0, 14780}}).status, 200);

    auto doc = board(0, secret(2));
    EXPECT_EQ(rows(doc), (std::vector<std::string>{"Jumper1:15000", "Jumper0:14780", "Jumper2:14780"}));
    EXPECT_EQ(doc["board"].GetInt(), 0);
    EXPECT_EQ(doc["total"].GetInt(), 3);
    EXPECT_EQ(doc["place"].GetInt(), 2);
    EXPECT_EQ(doc["value"].GetInt64(), 14780);

    // A better value moves the player up; the other boards are apart.
    ASSERT_EQ(report(secret(2), {{0, 15100}}).status, 200);
    doc = board(0, secret(2));
    EXPECT_EQ(doc["place"].GetInt(), 0);
    doc = board(1, secret(2));
    EXPECT_EQ(rows(doc), (std::vector<std::string>{"Jumper0:500"}));
    EXPECT_EQ(doc["total"].GetInt(), 1);
    EXPECT_EQ(doc["place"].GetInt(), -1);
    EXPECT_TRUE(doc["value"].IsNull());
}

TEST_P(LeaderboardApiTest, AnswersTheTopTenAndThePlaceOfAnAskerBelowThem) {
    registerPlayers(12);
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(report(secret(i), {{2, 10000 + 100 * i}}).status, 200);
    }
    auto doc = board(2, secret(0));
    ASSERT_EQ(doc["rows"].Size(), 10u);
    EXPECT_EQ(rows(doc).front(), "Jumper11:11100");
    EXPECT_EQ(rows(doc).back(), "Jumper2:10200");
    EXPECT_EQ(doc["total"].GetInt(), 12);
    EXPECT_EQ(doc["place"].GetInt(), 11);
    EXPECT_EQ(doc["value"].GetInt64(), 10000);

    // Without a secret, or with one nobody registered, the board comes without a place.
    HttpAnswer a = server().post("/api/leaderboard", data("{\"board\":2}"));
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(parseJson(a.body)["place"].GetInt(), -1);
    EXPECT_EQ(board(2, secret(99))["place"].GetInt(), -1);
}

TEST_P(LeaderboardApiTest, RefusesValuesNoGameCanReachAndStoresNothingOfARefusedReport) {
    registerPlayers(1);
    struct Case {
        int board;
        int64_t value;
        int status;
    };
    const Case cases[] = {
        {0, 25950, 200},      // the limit of the longest hill
        {0, 25951, 422},      //
        {0, -1, 422},         // no jump goes backwards
        {1, 2000000000, 200}, // the most experience the game keeps
        {1, -5, 422},         //
        {2, 25140, 200},      // a top jump on the big hill
        {2, -12000, 200},     // a fall at the table of the big hill scores below zero
        {2, 150000, 422},     // more than the best jump on any hill
        {5, 1400000, 200},    // ten rounds near the best of the smallest hill
        {5, 1500000, 422},    //
        {9, 7000000, 200},    // five such days
        {9, 7300000, 422},    //
        {9, -7000000, 422},   //
        {10, 1, 400},         // no such board
        {-1, 1, 400},         //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("board " + std::to_string(c.board) + " value " + std::to_string(c.value));
        EXPECT_EQ(report(secret(0), {{c.board, c.value}}).status, c.status);
    }
    // One bad value refuses the whole report.
    EXPECT_EQ(report(secret(0), {{3, 30000}, {0, 99999}}).status, 422);
    EXPECT_EQ(board(3, secret(0))["total"].GetInt(), 0);
}

TEST_P(LeaderboardApiTest, RefusesMalformedAndUnknownReports) {
    registerPlayers(1);
    const std::string ok = "{\"board\":0,\"value\":100}";
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"not Base64", "data=%%%", 400},
        {"not an object", data("[" + ok + "]"), 400},
        {"no secret", data("{\"records\":[" + ok + "]}"), 400},
        {"a malformed secret", data("{\"user_secret\":\"a b\",\"records\":[" + ok + "]}"), 400},
        {"no records", data("{\"user_secret\":\"" + secret(0) + "\",\"records\":[]}"), 400},
        {"records not an array", data("{\"user_secret\":\"" + secret(0) + "\",\"records\":" + ok + "}"), 400},
        {"a fraction",
         data("{\"user_secret\":\"" + secret(0) + "\",\"records\":[{\"board\":0,\"value\":1.5}]}"), 400},
        {"a value as text",
         data("{\"user_secret\":\"" + secret(0) + "\",\"records\":[{\"board\":0,\"value\":\"100\"}]}"), 400},
        {"eleven records",
         data("{\"user_secret\":\"" + secret(0) + "\",\"records\":[" + ok +
              [&] {
                  std::string more;
                  for (int i = 0; i < 10; ++i) {
                      more += "," + ok;
                  }
                  return more;
              }() +
              "]}"),
         400},
        {"an unknown player", data("{\"user_secret\":\"" + secret(7) + "\",\"records\":[" + ok + "]}"), 403},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server().post("/api/records", c.body).status, c.status) << c.what;
    }
    EXPECT_EQ(board(0, secret(0))["total"].GetInt(), 0);

    const std::pair<const char*, std::string> boards[] = {
        {"no board", data("{}")},
        {"board 10", data("{\"board\":10}")},
        {"board as text", data("{\"board\":\"1\"}")},
        {"a malformed secret", data("{\"board\":1,\"user_secret\":7}")},
    };
    for (const auto& [what, body] : boards) {
        EXPECT_EQ(server().post("/api/leaderboard", body).status, 400) << what;
    }
    // The secret never goes in an address: the board is not served to a GET.
    EXPECT_EQ(server().get("/api/leaderboard?" + data("{\"board\":1}")).status, 404);
    // The operator counts both requests under their own names.
    const std::string metrics = server().get("/metrics").body;
    EXPECT_NE(metrics.find("vorlo_requests_total{route=\"records\",status=\"403\"} 1"), std::string::npos);
    EXPECT_NE(metrics.find("vorlo_requests_total{route=\"leaderboard\",status=\"400\"} 4"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Storage, LeaderboardApiTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace vorlo::test
