/*
 * Asks a running server for its pages and metrics over HTTP and checks what it counts, whom it
 * lets read the counts and which headers its answers carry. The fixture gives the server and the
 * sign-up and upload helpers, and the tests run once with SQLite and once with PostgreSQL.
 * Counters are compared as text lines of the metrics page with the numbers written out, so a
 * request added to a test can change the numbers it must expect.
 */
#include "support/ApiFixture.h"
#include "support/Json.h"

#include <chrono>
#include <thread>

namespace vorlo::test {

namespace {

class OperationsTest : public ApiFixture {
protected:
    std::string webRoot() override { return VORLO_SOURCE_DIR "/server/web"; }
};

TEST_P(OperationsTest, HealthAndMetricsForTheOperatorOnly) {
    EXPECT_EQ(server().get("/healthz").status, 200);
    const int64_t t = addTournament();
    ASSERT_EQ(signUp(secret(1), "Ana").status, 200);
    // Three uploads, one for each outcome counted below: a jump that fits its distance is stored,
    // 9999 points for 210 m are implausible, and secret 9 never signed up, so its player is
    // unknown. Together they make the 3 in the jump route's +Inf bucket.
    ASSERT_EQ(upload("[" + result(secret(1), t, 0, points(210.0f, 50.0f), 210.0f) + "]").status, 200);
    ASSERT_EQ(upload("[" + result(secret(1), t, 1, 9999.0f, 210.0f) + "]").status, 422);
    ASSERT_EQ(upload("[" + result(secret(9), t, 0, points(210.0f, 50.0f), 210.0f) + "]").status, 403);

    // The connections of the requests above close on the client's side first; the server counts one
    // as closed when it reads the end, which may come a moment after this request is answered.
    HttpAnswer m;
    // At most 100 tries 20 ms apart, about 2 s of waiting. An answer other than 200 ends the loop
    // at once, so the assertion after it reports the status. The line break in the text searched
    // keeps 1 from matching 10 or 12.
    for (int attempt = 0; attempt < 100; ++attempt) {
        m = server().get("/metrics");
        if (m.status != 200 || m.body.find("vorlo_open_connections 1\n") != std::string::npos) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(m.status, 200);
    EXPECT_NE(m.head.find("Content-Type: text/plain; version=0.0.4"), std::string::npos);
    for (const char* line :
         {"vorlo_requests_total{route=\"jump\",status=\"200\"} 1",
          "vorlo_requests_total{route=\"jump\",status=\"422\"} 1",
          "vorlo_uploads_total{outcome=\"stored\"} 1", "vorlo_uploads_total{outcome=\"implausible\"} 1",
          "vorlo_uploads_total{outcome=\"unknown_player\"} 1",
          "vorlo_request_seconds_count{route=\"signup\"} 1",
          "vorlo_request_seconds_bucket{route=\"jump\",le=\"+Inf\"} 3",
          "vorlo_database_committed_uploads_total 2", "vorlo_open_connections 1"}) {
        EXPECT_NE(m.body.find(line), std::string::npos) << line << "\n" << m.body;
    }
    // Through a proxy on this machine the request comes from loopback too: it is still refused.
    HttpAnswer proxied = rawRequest(server().port(), "GET /metrics HTTP/1.1\r\nHost: x\r\nX-Forwarded-For: "
                                                     "203.0.113.5\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(proxied.status, 404);
}

TEST_P(OperationsTest, TheGameInTheBrowserIsCountedUnderARouteOfItsOwn) {
    // This server has no game folder: its paths are answered 404, and still counted as the game's.
    struct Case {
        const char* target;
        int status;
    };
    // Three paths count as play, with the query ignored; /playground merely begins with the same
    // letters and counts as other, and /web/ counts as a page.
    for (const Case& c : {Case{"/play", 404}, Case{"/play/", 404}, Case{"/play/vorlo.wasm?v=2", 404},
                          Case{"/playground", 404}, Case{"/web/", 200}}) {
        EXPECT_EQ(server().get(c.target).status, c.status) << c.target;
    }
    const std::string body = server().get("/metrics").body;
    for (const char* line : {"vorlo_requests_total{route=\"play\",status=\"404\"} 3\n",
                             "vorlo_requests_total{route=\"other\",status=\"404\"} 1\n",
                             "vorlo_requests_total{route=\"page\",status=\"200\"} 1\n",
                             "vorlo_request_seconds_count{route=\"play\"} 3\n"}) {
        EXPECT_NE(body.find(line), std::string::npos) << line << "\n" << body;
    }
}

TEST_P(OperationsTest, EveryAnswerCarriesTheSecurityHeadersAndTextItsCharset) {
    struct Case {
        const char* target;
        int status;
        const char* type;
    };
    for (const Case& c : {Case{"/api/web/tournaments", 200, "application/json"},
                          Case{"/web/", 200, "text/html; charset=utf-8"},
                          Case{"/lost-profile", 200, "text/html; charset=utf-8"},
                          Case{"/web/app.js", 200, "text/javascript; charset=utf-8"},
                          Case{"/web/app.css", 200, "text/css; charset=utf-8"},
                          Case{"/web/../../etc/passwd", 404, "application/json"},
                          Case{"/nothing", 404, "application/json"}}) {
        HttpAnswer a = server().get(c.target);
        EXPECT_EQ(a.status, c.status) << c.target;
        // The line end closes the match, so the JSON answers must carry no charset after their
        // type.
        EXPECT_NE(a.head.find(std::string("Content-Type: ") + c.type + "\r\n"), std::string::npos)
            << c.target;
        for (const char* header : {"Content-Security-Policy: default-src 'self'", "frame-ancestors 'none'",
                                   "X-Content-Type-Options: nosniff", "Referrer-Policy: no-referrer"}) {
            EXPECT_NE(a.head.find(header), std::string::npos) << c.target << ": " << header;
        }
    }
}

// The last argument names each run after its storage, so a report shows sqlite or postgresql
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Storage, OperationsTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace vorlo::test
