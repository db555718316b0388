/*
 * Starts one server for each API test, on the storage that the test parameter names, and builds
 * the requests the game would send to it. Results are composed as JSON by result(), wrapped in
 * base64 by data() and posted, while tournaments go straight into the server's storage.
 */
#include "ApiFixture.h"

#include "PostgresCluster.h"
#include "engine/Base64.h"

#include <cstdio>

namespace vorlo::test {

void ApiFixture::SetUp() {
    std::string url;
    if (GetParam() == "postgresql") {
        std::string whyNot;
        PostgresCluster* cluster = PostgresCluster::get(whyNot);
        if (!cluster) {
            // Returns before server_ is set, so nothing may use the server after a skip.
            GTEST_SKIP() << "PostgreSQL case skipped: " << whyNot;
        }
        url = cluster->newDatabase();
    }
    // webRoot() is virtual: a derived fixture can create its files here, before the server starts.
    server_ = std::make_unique<ServerHarness>(url, webRoot());
}

std::string ApiFixture::data(const std::string& json) {
    return "data=" + kite::base64Encode(json);
}

std::string ApiFixture::result(const std::string& secret, int64_t tournament, int jump, float score,
                               float distance, const std::string& country, int helmet) {
    char numbers[128];
    // 17 significant digits carry the value over exactly. Each number takes at most 24 characters,
    // which with 20 for the labels fits the buffer.
    std::snprintf(numbers, sizeof numbers, "\"score\":%.17g,\"distance\":%.17g", static_cast<double>(score),
                  static_cast<double>(distance));
    return "{\"user_secret\":\"" + secret + "\",\"tournament_id\":" + std::to_string(tournament) +
           ",\"jump_number\":" + std::to_string(jump) + "," + numbers + ",\"country\":\"" + country +
           "\",\"helmet\":" + std::to_string(helmet) + "}";
}

float ApiFixture::points(float distance, float keptMarks) {
    // The gain of one jump: 120 at 200 m, 1.2 for each metre more or less, plus the marks. For
    // 190.5 m and 45.5 that is -11.4 + 120 + 45.5 = 154.1. Callers add the gains up themselves.
    return 1.2f * (distance - 200.0f) + 120.0f + keptMarks;
}

std::string ApiFixture::secret(int n) {
    char tail[16];
    // Zero-padded to nine digits, so secrets have equal length: 1 ends in 000000001.
    std::snprintf(tail, sizeof tail, "%09d", n);
    return std::string("ABCDEFGHIJK-LMNOPRSQWY-") + tail;
}

int64_t ApiFixture::addTournament(int type, bool verify) {
    server::TournamentRecord t;
    t.verify = verify;
    t.title = "Planica Cup";
    t.body = "Three jumps on the big hill";
    t.type = type;
    t.start = ServerHarness::kStart - 3600;
    t.end = ServerHarness::kStart + 7 * 86400;
    t.url = "https://example.com/cup";
    t.sponsorId = 104;
    t.sort = 1;
    t.banners = {101, 102};
    return server().storage().addTournament(t);
}

HttpAnswer ApiFixture::signUp(const std::string& secret, const std::string& nickname,
                              const std::string& email, const std::string& first) {
    // The arguments go into the JSON unescaped, so they must not contain quotes or backslashes.
    return server().post("/api/signup", data("{\"user_secret\":\"" + secret + "\",\"firstname\":\"" + first +
                                             "\",\"lastname\":\"Novak\",\"username\":\"" + nickname +
                                             "\",\"mail\":\"" + email + "\",\"country\":\"SLOVENIA\"}"));
}

HttpAnswer ApiFixture::standings(int64_t tournament, const std::string& secret) {
    // Formatted like the game's own text, spaces included.
    std::string json = "{\"tournament_id\" : " + std::to_string(tournament) +
                       ", \"jump_number\" : 0, \"user_secret\" : \"" + secret + "\"}";
    return server().get("/api/standings?data=" + kite::base64Encode(json));
}

} // namespace vorlo::test
