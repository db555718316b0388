/*
 * Sends real requests to a loopback server and checks what the client's callbacks receive, on
 * which thread and in what order. Each callback made by record appends to answers, and nothing
 * lands there until runFramesUntil steps the Director, because answers are handed over in a frame.
 * Requests without a lane name share one lane and go out one at a time; named lanes run beside it.
 * The client is a single shared instance, so its settings and queue outlive each fixture.
 */
#include "engine/Http.h"
#include "LoopbackServer.h"
#include "engine/Director.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using kite::Http;
using kite::HttpResponse;

namespace {

struct Answer {
    std::string tag;
    HttpResponse response;
    std::thread::id thread;
};

class HttpTest : public ::testing::Test {
protected:
    // The client outlives the fixture, so timeouts shortened by one test would otherwise still
    // hold in the next.
    void TearDown() override { Http::instance().setTimeoutsForTesting(0, 0); }
    // The callback keeps a pointer to the fixture, so a test has to wait for its requests or shut
    // the client down before it ends.
    Http::Callback record(const std::string& tag) {
        return [this, tag](const HttpResponse& r) {
            answers.push_back({tag, r, std::this_thread::get_id()});
        };
    }
    // Runs frames until `count` answers arrived or the time is up.
    void runFramesUntil(size_t count, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Running out of time is not reported here, so callers check the size of answers before
        // they read an entry.
        while (answers.size() < count && std::chrono::steady_clock::now() < end) {
            kite::Director::instance().step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    LoopbackServer server;
    std::vector<Answer> answers;
};

TEST_F(HttpTest, AnswersRunOnTheMainThreadInArrivalOrder) {
    Http& http = Http::instance();
    http.get(server.url("/slow/150"), record("slow"));
    http.get(server.url("/echo?a=1"), record("get"));
    http.post(server.url("/echo/post"), "data=QUJD", "application/x-www-form-urlencoded", record("post"));
    http.post(server.url("/echo/plain"), "x y", "", record("default type"));
    http.get(server.url("/status/505"), record("taken"));
    // Nothing runs before a frame does.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The slow answer takes 150 ms, so by now it has normally arrived and is waiting for a frame.
    EXPECT_TRUE(answers.empty());
    runFramesUntil(5);
    ASSERT_EQ(answers.size(), 5u);
    const char* order[] = {"slow", "get", "post", "default type", "taken"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(answers[i].tag, order[i]);
        EXPECT_EQ(answers[i].thread, std::this_thread::get_id()) << order[i];
    }
    EXPECT_EQ(answers[0].response.body, "slow 150");
    EXPECT_EQ(answers[1].response.body, "GET /echo?a=1||");
    EXPECT_EQ(answers[2].response.body, "POST /echo/post|application/x-www-form-urlencoded|data=QUJD");
    // An empty content type passed to post goes out as the form type.
    EXPECT_EQ(answers[3].response.body, "POST /echo/plain|application/x-www-form-urlencoded|x y");
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(answers[i].response.code, 200);
        EXPECT_TRUE(answers[i].response.ok);
    }
    // An error status is still an answer: it keeps its code and body and only ok is false, whereas
    // a refused connection gives -1.
    EXPECT_EQ(answers[4].response.code, 505);
    EXPECT_FALSE(answers[4].response.ok);
    EXPECT_EQ(answers[4].response.body, "status 505");
}

TEST_F(HttpTest, FailuresAreReportedNotFatal) {
    struct Case {
        const char* name;
        std::string url;
        int code;
    };
    const std::string cap = std::to_string(Http::kMaxAnswerBytes + 1);
    const Case cases[] = {
        {"refused connection", "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/", -1},
        {"server that never answers", server.url("/never"), -1},
        {"answer over the cap with its length declared", server.url("/huge/" + cap), 200},
        {"answer over the cap without a length", server.url("/stream/" + cap), 200},
        {"not an http address", "file:///etc/passwd", -1},
    };
    // The 600 ms limit on the whole request ends the /never case quickly with code -1.
    Http::instance().setTimeoutsForTesting(1000, 600);
    for (const Case& c : cases) {
        Http::instance().get(c.url, record(c.name));
    }
    runFramesUntil(std::size(cases));
    ASSERT_EQ(answers.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(answers[i].tag, cases[i].name);
        // Answers over the cap keep the 200 already received, but ok is false and the body is
        // dropped rather than cut short.
        EXPECT_EQ(answers[i].response.code, cases[i].code);
        EXPECT_FALSE(answers[i].response.ok);
        EXPECT_TRUE(answers[i].response.body.empty());
    }
}

TEST_F(HttpTest, AnswerJustUnderTheCapArrivesWhole) {
    // Exactly the cap is accepted, while one byte more is refused in the test above. No length is
    // declared, so the client has to count the bytes as they come.
    Http::instance().get(server.url("/stream/" + std::to_string(Http::kMaxAnswerBytes)), record("big"));
    runFramesUntil(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].response.ok);
    EXPECT_EQ(answers[0].response.body.size(), Http::kMaxAnswerBytes);
}

TEST_F(HttpTest, AHangingRequestHoldsUpOnlyItsOwnLane) {
    Http& http = Http::instance();
    http.setTimeoutsForTesting(1000, 2000);
    http.get(server.url("/never"), record("hanging"), "standings");
    http.get(server.url("/echo/behind"), record("behind it"), "standings");
    http.post(server.url("/echo/jump"), "data=QQ", "", record("other lane"), "jump");
    http.get(server.url("/echo/default"), record("default lane"));
    const auto start = std::chrono::steady_clock::now();
    runFramesUntil(2);
    ASSERT_EQ(answers.size(), 2u);
    // The hanging request ends at 2000 ms, so two answers within 1500 ms cannot have waited for
    // it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_TRUE(answers[0].tag == "other lane" || answers[0].tag == "default lane") << answers[0].tag;
    EXPECT_TRUE(answers[1].tag == "other lane" || answers[1].tag == "default lane") << answers[1].tag;
    // Its own lane waits for it, then goes on in order.
    runFramesUntil(4);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[2].tag, "hanging");
    EXPECT_EQ(answers[2].response.code, -1);
    EXPECT_EQ(answers[3].tag, "behind it");
    EXPECT_TRUE(answers[3].response.ok);
}

TEST_F(HttpTest, ShutdownAbandonsAHangingRequestPromptly) {
    Http& http = Http::instance();
    http.get(server.url("/never"), record("hanging"));
    http.get(server.url("/echo"), record("queued"));
    http.get(server.url("/never"), record("hanging elsewhere"), "other");
    // Gives both /never requests time to get under way, so that shutdown meets two running
    // requests and one still queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto start = std::chrono::steady_clock::now();
    http.shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // No answer is expected, so this runs frames for the full 0.3 s to catch a late one.
    runFramesUntil(1, 0.3);
    EXPECT_TRUE(answers.empty());
    // The client works again afterwards.
    http.get(server.url("/echo/again"), record("again"));
    runFramesUntil(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].response.body, "GET /echo/again||");
}

} // namespace
