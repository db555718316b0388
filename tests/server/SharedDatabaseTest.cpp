/*
 * Checks that three servers sharing one PostgreSQL database come to give the same standings,
 * although a server may hold rankings in memory from before another one's write. SetUp() makes a
 * new database, three servers on it and one tournament. Each test first asks the servers for
 * standings, then uploads through one or more of them, and uses settled() to wait until the
 * answers agree before it looks at totals and places.
 */
#include "support/ApiFixture.h"
#include "support/Json.h"
#include "support/PostgresCluster.h"

#include "engine/Base64.h"

#include <libpq-fe.h>

#include <chrono>
#include <thread>

namespace vorlo::test {

namespace {

// Several servers on one PostgreSQL, as behind a load balancer.
class SharedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        PostgresCluster* cluster = PostgresCluster::get(whyNot);
        if (!cluster) {
            // The skip returns from SetUp() with servers_ still empty; the framework then leaves
            // out the test body, which indexes servers_ freely.
            GTEST_SKIP() << "PostgreSQL case skipped: " << whyNot;
        }
        // A new database for each test, so the totals checked later count only that test's own
        // uploads.
        url_ = cluster->newDatabase();
        for (int i = 0; i < 3; ++i) {
            servers_.push_back(std::make_unique<ServerHarness>(url_));
        }
        server::TournamentRecord t;
        t.type = 3;
        t.start = ServerHarness::kStart - 3600;
        t.end = ServerHarness::kStart + 3600;
        // Added through the first server only; the others have to find it in the shared database
        // by its id.
        tournament_ = servers_[0]->storage().addTournament(t);
    }

    std::string standings(ServerHarness& s, int asker) {
        std::string json = "{\"tournament_id\" : " + std::to_string(tournament_) +
                           ", \"jump_number\" : 0, \"user_secret\" : \"" + ApiFixture::secret(asker) + "\"}";
        // Only the body is returned, so an error answer shows up as text that differs or lacks the
        // expected fields.
        return s.get("/api/standings?data=" + kite::base64Encode(json)).body;
    }

    // Polls every server until all answer alike; their answers.
    std::vector<std::string> settled(int asker) {
        std::vector<std::string> answers;
        // Up to 500 rounds with a 10 ms pause, so at least 5 s before giving up. The last answers
        // are returned even if they differ, and the caller's comparisons then fail and show them.
        // Callers also check the total or a place, since agreement alone does not say what was
        // agreed on.
        for (int i = 0; i < 500; ++i) {
            answers.clear();
            for (auto& s : servers_) {
                answers.push_back(standings(*s, asker));
            }
            // Compares each answer with the one before it: 1 with 0, then 2 with 1, which is
            // enough for all three to be equal.
            if (std::equal(answers.begin() + 1, answers.end(), answers.begin())) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return answers;
    }

    HttpAnswer upload(ServerHarness& s, int player, int jump, float score, float distance) {
        return s.post("/api/jump",
                      "data=" + kite::base64Encode("[" +
                                                   ApiFixture::result(ApiFixture::secret(player), tournament_,
                                                                      jump, score, distance) +
                                                   "]"));
    }

    std::string url_;
    std::vector<std::unique_ptr<ServerHarness>> servers_;
    int64_t tournament_ = 0;
};

TEST_F(SharedDatabaseTest, AnUploadToOneServerShowsInEveryServersStandings) {
    for (int p = 0; p < 6; ++p) {
        std::string profile = "{\"user_secret\":\"" + ApiFixture::secret(p) +
                              "\",\"firstname\":\"A\",\"lastname\":\"B\",\"username\":\"Shared" +
                              std::to_string(p) + "\",\"mail\":\"a@example.com\",\"country\":\"SLOVENIA\"}";
        ASSERT_EQ(servers_[p % 3]->post("/api/signup", "data=" + kite::base64Encode(profile)).status, 200);
    }
    // Every server has its rankings in memory before the others write.
    for (auto& s : servers_) {
        ASSERT_NE(standings(*s, 0).find("\"total\":0"), std::string::npos);
    }
    for (int p = 0; p < 6; ++p) {
        // Equal marks, so distance alone decides: player 0 gets 160 points at 200 m, player 5 gets
        // 166 at 205 m.
        const float d = 200.0f + static_cast<float>(p);
        ASSERT_EQ(upload(*servers_[p % 3], p, 0, ApiFixture::points(d, 40.0f), d).status, 200);
    }
    auto answers = settled(2);
    EXPECT_EQ(answers[1], answers[0]);
    EXPECT_EQ(answers[2], answers[0]);
    auto doc = parseJson(answers[0]);
    EXPECT_EQ(doc["total"].GetInt(), 6);
    // Places count from 0: players 5, 4 and 3 jumped farther than player 2, who asked.
    EXPECT_EQ(doc["place"].GetInt(), 3);
    EXPECT_STREQ(doc["standings"][0]["username"].GetString(), "Shared5");

    // Player 0 overtakes everyone through the third server; the first one shows it.
    const float second = ApiFixture::points(200.0f, 40.0f) + ApiFixture::points(250.0f, 60.0f);
    // The score sent is the running total: 160 for jump 0 plus 240 for jump 1 makes 400, far above
    // the 166 of player 5.
    ASSERT_EQ(upload(*servers_[2], 0, 1, second, 250.0f).status, 200);
    answers = settled(0);
    EXPECT_EQ(answers[0], answers[2]);
    EXPECT_EQ(parseJson(answers[0])["place"].GetInt(), 0);
}

TEST_F(SharedDatabaseTest, ServersThatLostTheDatabaseAnswerRightOnceItIsBack) {
    std::string profile = "{\"user_secret\":\"" + ApiFixture::secret(1) +
                          "\",\"firstname\":\"A\",\"lastname\":\"B\",\"username\":\"Back\","
                          "\"mail\":\"a@example.com\",\"country\":\"SLOVENIA\"}";
    ASSERT_EQ(servers_[0]->post("/api/signup", "data=" + kite::base64Encode(profile)).status, 200);
    for (auto& s : servers_) {
        standings(*s, 1);
    }
    // Every connection of the servers is cut, as by a restart of PostgreSQL.
    PGconn* admin = PQconnectdb(url_.c_str());
    // The query spares its own connection, so it can finish, and other databases of the cluster,
    // which belong to other tests.
    PQclear(PQexec(admin,
                   "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                   "AND datname = current_database()"));
    PQfinish(admin);
    // An upload meanwhile: the other servers' listeners may have missed its announcement.
    const float d = 230.0f;
    // The first upload after the cut must succeed without the client repeating it.
    HttpAnswer a = upload(*servers_[1], 1, 0, ApiFixture::points(d, 50.0f), d);
    EXPECT_EQ(a.status, 200) << a.body;
    auto answers = settled(1);
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(answers[0], answers[2]);
    // A server still answering from the empty rankings it was asked for before the cut would say
    // 0.
    EXPECT_EQ(parseJson(answers[0])["total"].GetInt(), 1);
}

} // namespace

} // namespace vorlo::test
