// The client over a transport that starts its requests on the main thread and answers them later,
// as a browser page's fetch does: the same lanes, order and frame-start callbacks as with workers.
#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/HttpTransport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace kite;

namespace {

// Holds every started request until the test answers it.
class HeldTransport : public HttpTransport {
public:
    struct Started {
        HttpRequest request;
        std::function<void(HttpResponse)> done;
        std::thread::id thread;
    };
    HttpResponse perform(const HttpRequest&, const std::atomic<bool>&) override {
        ADD_FAILURE() << "a main-thread transport is never asked to wait";
        return {};
    }
    bool startsOnMainThread() const override { return true; }
    void start(const HttpRequest& request, std::function<void(HttpResponse)> done) override {
        started.push_back({request, std::move(done), std::this_thread::get_id()});
    }
    // Answers the request of that address with `body`.
    void answer(const std::string& url, const std::string& body, int code = 200) {
        for (Started& s : started) {
            if (s.request.url == url && s.done) {
                auto done = std::move(s.done);
                s.done = nullptr;
                done(HttpResponse{code, body, code >= 200 && code <= 299});
                return;
            }
        }
        ADD_FAILURE() << "no request under way to " << url;
    }
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const Started& s : started) {
            out.push_back(s.request.url);
        }
        return out;
    }
    std::vector<Started> started;
};

class HttpMainThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = backends();
        backends().http = &transport;
    }
    void TearDown() override {
        Http::instance().shutdown();
        Http::instance().setTimeoutsForTesting(0, 0);
        backends() = saved;
    }
    Http::Callback record(const std::string& tag) {
        return [this, tag](const HttpResponse& r) { answers.push_back(tag + ":" + r.body); };
    }
    void frame() { Director::instance().step(1.0 / 60); }

    Backends saved;
    HeldTransport transport;
    std::vector<std::string> answers;
};

TEST_F(HttpMainThreadTest, EachLaneSendsOneRequestAtATimeInOrderAndAnswersWaitForAFrame) {
    Http& http = Http::instance();
    http.get("http://s/a1", record("a1"), "a");
    http.get("http://s/a2", record("a2"), "a");
    http.post("http://s/b1", "x=1", "", record("b1"), "b");
    // Both lanes start at once, each with its first request only, on the caller's thread.
    EXPECT_EQ(transport.urls(), (std::vector<std::string>{"http://s/a1", "http://s/b1"}));
    for (const auto& s : transport.started) {
        EXPECT_EQ(s.thread, std::this_thread::get_id());
        EXPECT_EQ(s.request.connectMs, Http::kConnectTimeout * 1000);
        EXPECT_EQ(s.request.totalMs, Http::kTotalTimeout * 1000);
    }
    EXPECT_TRUE(transport.started[1].request.post);
    EXPECT_EQ(transport.started[1].request.body, "x=1");

    transport.answer("http://s/b1", "B1");
    transport.answer("http://s/a1", "A1");
    // The lane's next request starts when the one before it is answered.
    EXPECT_EQ(transport.urls().back(), "http://s/a2");
    EXPECT_TRUE(answers.empty()) << "callbacks run at the start of a frame";
    frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"b1:B1", "a1:A1"}));
    transport.answer("http://s/a2", "A2", 404);
    frame();
    EXPECT_EQ(answers.back(), "a2:A2");
}

TEST_F(HttpMainThreadTest, AShutdownDropsWhatIsQueuedAndLateAnswers) {
    Http& http = Http::instance();
    http.setTimeoutsForTesting(500, 2000);
    http.get("http://s/first", record("first"));
    http.get("http://s/queued", record("queued"));
    EXPECT_EQ(transport.started.front().request.totalMs, 2000);
    http.shutdown();
    transport.answer("http://s/first", "late");
    frame();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(transport.urls(), (std::vector<std::string>{"http://s/first"})) << "the queued one was dropped";
    // A request after the shutdown goes out again.
    http.get("http://s/again", record("again"));
    ASSERT_EQ(transport.urls().back(), "http://s/again");
    transport.answer("http://s/again", "yes");
    frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"again:yes"}));
}

} // namespace
