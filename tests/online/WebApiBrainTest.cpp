/*
 * Checks the client for the game's web service from both ends: the exact requests it sends to a
 * scripted local server, and what callbacks, events and the settings store receive for good,
 * damaged and failed answers. Most tests script an answer, call a request method and run frames
 * until the answer has been handled; a few pass a hand-made response straight to the parsing
 * method. News and banners are kept in the store, so a client built later starts with them.
 */
#include "online/WebApiBrain.h"
#include "OnlineFixture.h"
#include "ScriptedServer.h"
#include "engine/Base64.h"
#include "engine/EventDispatcher.h"
#include "engine/Http.h"
#include "online/User.h"
#include "platform/GameEvents.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace {

// Put into the store before the tests run, so the secret in the expected bodies is known in
// advance.
constexpr const char* kId = "ABCDEFGHIJK-LMNOPRSQWY-Z01234567";

// The payloads of the news and banner events, as their listeners see them.
class NewsEvents {
public:
    // The listeners capture this, so the object has to stay where it is while they are registered.
    // Build it before the request whose events are to be counted.
    NewsEvents() {
        kite::EventDispatcher& events = kite::EventDispatcher::instance();
        _ids.push_back(events.addListener(GameEvents::EVENT_NEWS_UPDATED, [this](kite::CustomEvent& e) {
            // Copies the list, since the payload is only a pointer to data owned by whoever posts
            // the event.
            news.push_back(*static_cast<const std::vector<News>*>(e.payload));
        }));
        _ids.push_back(events.addListener(GameEvents::EVENT_BANNERS_UPDATED, [this](kite::CustomEvent& e) {
            banners.push_back(*static_cast<const std::vector<Banner>*>(e.payload));
        }));
        _ids.push_back(events.addListener(GameEvents::EVENT_TOURNAMENTS_UPDATED,
                                          [this](kite::CustomEvent&) { ++tournaments; }));
    }
    ~NewsEvents() {
        // Without this the dispatcher would go on calling lambdas that point to a destroyed
        // object.
        for (kite::ListenerId id : _ids) {
            kite::EventDispatcher::instance().removeListener(id);
        }
    }
    std::vector<std::vector<News>> news;
    std::vector<std::vector<Banner>> banners;
    int tournaments = 0;

private:
    std::vector<kite::ListenerId> _ids;
};

// Collects the arguments of one standings callback. The arrived flag tells a callback that
// reported failure from one that never ran, as ok is false in both cases.
struct StandingsAnswer {
    bool arrived = false;
    bool ok = false;
    int id = 0;
    std::vector<Player> rows;
    int total = 0;
    int place = 0;
    StoredJumps stored;
};

class WebApiBrainTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // Id and country go in before a test builds its User, which reads them from the store.
        kite::Settings::instance().setString("STORED_PROFILE_ID", kId);
        kite::Settings::instance().setString("STORED_PROFILE_COUNTRY", "SLOVENIA");
        ASSERT_TRUE(ServerConfig::setBaseUrl(server.baseUrl()));
    }

    // Runs frames until the server has seen `n` requests and their answers have been handled.
    void settle(size_t n) {
        // The count covers the whole test, so a test with several cases passes the count from
        // before plus its own requests. A failed ASSERT leaves only this helper, and the test goes
        // on after it.
        ASSERT_TRUE(runFramesUntil([&] { return server.count() >= n; }));
        // The server may have seen a request before its answer is back, so 30 more frames with
        // short pauses let the answers through.
        for (int i = 0; i < 30; ++i) {
            kite::Director::instance().step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    WebApiBrain::StandingsCallback record(StandingsAnswer& out) {
        // Keeps a reference to out, so the answer object has to live until the callback has run.
        return [&out](bool ok, int id, std::vector<Player> rows, int total, int place, StoredJumps stored) {
            out = {true, ok, id, std::move(rows), total, place, stored};
        };
    }
    // The upload callback also gets the HTTP status, which goes into code; the rest is recorded as
    // for the standings.
    WebApiBrain::UploadCallback recordUpload(StandingsAnswer& out, long& code) {
        return [&out, &code](long status, bool ok, int id, std::vector<Player> rows, int total, int place,
                             StoredJumps stored) {
            code = status;
            out = {true, ok, id, std::move(rows), total, place, stored};
        };
    }

    ScriptedServer server;
};

TEST_F(WebApiBrainTest, TheStandingsTellHowManyJumpsTheServerHoldsOfTheAsker) {
    WebApiBrain brain;
    // A missing or non-numeric "jumps" gives -1, which keeps "not told" apart from a real count of
    // 0. A missing or non-numeric score gives 0. Neither makes the answer as a whole fail.
    for (const auto& [body, count, score] : std::vector<std::tuple<std::string, int, float>>{
             {R"({"standings":[],"total":1,"place":0,"jumps":2,"score":210.25,"tournament_id":5})", 2,
              210.25f},
             {R"({"standings":[],"total":1,"place":0,"jumps":2,"tournament_id":5})", 2, 0},
             {R"({"standings":[],"total":1,"place":0,"tournament_id":5})", -1, 0},
             {R"({"standings":[],"jumps":"two","score":"many","tournament_id":5})", -1, 0}}) {
        // A hand-made response goes straight into onStandings, so no server or frame is involved.
        kite::HttpResponse response;
        response.code = 200;
        response.ok = true;
        response.body = body;
        StandingsAnswer out;
        brain.onStandings(response, record(out));
        EXPECT_TRUE(out.ok) << body;
        EXPECT_EQ(out.stored.count, count) << body;
        // The exact comparison of floats works because 210.25 has an exact binary form.
        EXPECT_EQ(out.stored.score, score) << body;
    }
}

TEST_F(WebApiBrainTest, EachRequestHasItsExactAddressAndBody) {
    WebApiBrain brain;
    const User user;
    // Has one finished jump, so it has a result to upload; its standings question still carries
    // jump_number 0.
    Tournament active = tournament(R"({"id":5,"title":"A","type":3,"start":1728000000,"end":1729000000})");
    active.jumpStarted();
    active.jumpEnded(Result::RESULT_LANDED, 201.5, 95.5, 58);
    // Same id as active, but ended long before. Its standings request is expected to carry
    // different data.
    const Tournament closed =
        tournament(R"({"id":5,"title":"A","type":3,"start":1700000000,"end":1700001000})");
    brain.whatIsNew(true, nullptr);
    brain.jumpForTournament(active, user, nullptr);
    brain.signUp(user, nullptr);
    // The backslash keeps the three characters from being read as a trigraph by compilers that
    // still know them; the string itself is two question marks and a greater-than sign.
    brain.processServiceCode("?\?>", nullptr);
    brain.updateStandingsForTournament(active, user, nullptr);
    brain.updateStandingsForTournament(closed, user, nullptr);
    // Answers to these requests meet null callbacks, so this also runs the handling of an answer
    // nobody waits for.
    settle(6);

    struct Expected {
        const char* method;
        std::string path;
        std::string body;
    };
    // The upload body is worked out from active after it was sent, so it matches only if sending
    // leaves the results unchanged.
    const Expected expected[] = {
        {"GET", "/api/?news=0&banners=0&tournaments=true", ""},
        {"POST", "/api/jump", "data=" + kite::base64Encode(active.toPendingResultsJsonString(user))},
        {"POST", "/api/signup", "data=" + kite::base64Encode(user.toJsonString())},
        // Base64 goes out as produced: "/" and "=" are not escaped.
        {"POST", "/api/service", "data=eyJrZXkiOiI/Pz4ifQ=="},
        {"GET",
         "/api/standings?data=" +
             kite::base64Encode(std::string("{\"tournament_id\" : 5, \"jump_number\" : 0, "
                                            "\"user_secret\" : \"") +
                                kId + "\"}"),
         ""},
        {"GET",
         "/api/"
         "standings?data="
         "eyJ0b3VybmFtZW50X2lkIiA6IDUsICJ1c2VyX3NlY3JldCIgOiAiQUJDREVGR0hJSkstTE1OT1BSU1FXWS1aMDEy"
         "MzQ1NjcifQ==",
         ""},
    };
    // Kinds do not wait for each other, so only the order within a kind is kept.
    const std::vector<LoopbackServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 6u);
    // Holds the position at which each expected request arrived, in the order of the table.
    std::vector<size_t> seen;
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(expected[i].path);
        // Searches by method, path and body together, because the position of a request among the
        // other kinds is not fixed.
        auto found = std::find_if(requests.begin(), requests.end(), [&](const LoopbackServer::Request& r) {
            return r.method == expected[i].method && r.path == expected[i].path && r.body == expected[i].body;
        });
        ASSERT_NE(found, requests.end());
        seen.push_back(static_cast<size_t>(found - requests.begin()));
        if (found->method == "POST") {
            EXPECT_EQ(found->contentType, "application/x-www-form-urlencoded");
        }
    }
    // Entries 4 and 5 are the questions for the active and the closed tournament, sent in that
    // order.
    EXPECT_LT(seen[4], seen[5]) << "the two standings requests keep their order";
}

TEST_F(WebApiBrainTest, TheRecordRequestsCarryTheSecretInTheirBodiesOnly) {
    WebApiBrain brain;
    const User user;
    // The second record has an empty replay, and its "replay" key is left out of the body instead
    // of being sent as an empty string.
    brain.reportRecords(user, {{0, 14780, "UkVD"}, {1, 1234, ""}}, nullptr);
    brain.leaderboard(3, user.get_id(), nullptr);
    settle(2);
    const std::string secret = std::string("\"user_secret\":\"") + kId + "\"";
    const std::pair<const char*, std::string> expected[] = {
        {"/api/records",
         "data=" + kite::base64Encode("{" + secret +
                                      ",\"records\":[{\"board\":0,\"value\":14780,\"replay\":\"UkVD\"},"
                                      "{\"board\":1,\"value\":1234}]}")},
        {"/api/leaderboard", "data=" + kite::base64Encode("{\"board\":3," + secret + "}")},
    };
    for (const auto& [path, body] : expected) {
        SCOPED_TRACE(path);
        const auto requests = server.requests();
        auto found = std::find_if(requests.begin(), requests.end(),
                                  [&](const LoopbackServer::Request& r) { return r.path == path; });
        ASSERT_NE(found, requests.end());
        EXPECT_EQ(found->method, "POST");
        EXPECT_EQ(found->body, body);
    }
}

// A row without a value is dropped while the answer stays good, so two rows become one. A missing
// "board" or a "rows" that is no array fails the whole answer, with no rows and place -1. The HTTP
// code is passed on even then.
TEST_F(WebApiBrainTest, ABoardAnswerKeepsOnlyWholeRows) {
    struct Case {
        const char* body;
        bool ok;
        size_t rows;
        int place;
    };
    const Case cases[] = {
        {R"({"board":2,"rows":[{"place":0,"username":"A","value":5},{"place":1,"username":"B"}],"total":2,"place":0,"value":5})",
         true, 1, 0},
        {R"({"board":2,"rows":[],"total":0,"place":-1,"value":null})", true, 0, -1},
        {R"({"rows":[{"place":0,"username":"A","value":5}]})", false, 0, -1},
        {R"({"board":2,"rows":{}})", false, 0, -1},
        {"not json", false, 0, -1},
    };
    for (const Case& c : cases) {
        kite::HttpResponse response;
        response.code = 200;
        response.ok = true;
        response.body = c.body;
        BoardAnswer answer;
        WebApiBrain::onBoard(response, [&](const BoardAnswer& a) { answer = a; });
        EXPECT_EQ(answer.ok, c.ok) << c.body;
        EXPECT_EQ(answer.rows.size(), c.rows) << c.body;
        EXPECT_EQ(answer.place, c.place) << c.body;
        EXPECT_EQ(answer.code, 200) << c.body;
    }
}

// The callback belongs to the kind of request and not to the single request. The second signUp
// replaces the first callback before any answer is handled, so the second one gets both answers
// and the first is never called.
TEST_F(WebApiBrainTest, EveryAnswerGoesToTheCallbackTheSlotHoldsWhenItArrives) {
    WebApiBrain brain;
    const User user;
    server.reply("/api/signup", 505, "", 100);
    int first = 0;
    std::vector<long> second;
    brain.signUp(user, [&](long, const std::string&) { ++first; });
    brain.signUp(user, [&](long code, const std::string&) { second.push_back(code); });
    ASSERT_TRUE(runFramesUntil([&] { return second.size() == 2; }));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, (std::vector<long>{505, 505}));
}

TEST_F(WebApiBrainTest, StandingsAnswersAndTheirDefaults) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool ok;
        int id;
        int total;
        int place;
        std::vector<std::pair<float, std::string>> rows;
    };
    // A missing id becomes -1, a missing total or place 0, and a missing username "Unknown". A
    // score may be a number or a numeric string; "abc", "nan", true and nothing give 0. When the
    // answer fails, its other fields are not used: the total of 3 beside the bad standings comes
    // out as 0.
    const Case cases[] = {
        {"full answer",
         200,
         R"({"standings":[{"score":"12.5","username":"ANA"},{"score":99,"username":"BOR"}],"total":7,"place":2,"tournament_id":5})",
         true,
         5,
         7,
         2,
         {{12.5f, "ANA"}, {99, "BOR"}}},
        {"no total, place or id",
         200,
         R"({"standings":[{"score":1.5}]})",
         true,
         -1,
         0,
         0,
         {{1.5f, "Unknown"}}},
        {"scores of other kinds",
         200,
         R"({"standings":[{"score":"abc","username":"X"},{"score":"nan"},{"score":true},{}],"tournament_id":5})",
         true,
         5,
         0,
         0,
         {{0, "X"}, {0, "Unknown"}, {0, "Unknown"}, {0, "Unknown"}}},
        {"standings not an array", 200, R"({"standings":{},"total":3})", false, -1, 0, 0, {}},
        {"not JSON", 200, "<html>", false, -1, 0, 0, {}},
        {"server error", 500, R"({"standings":[]})", false, -1, 0, 0, {}},
        {"too deep",
         200,
         R"({"standings":[)" + std::string(200, '[') + std::string(200, ']') + "]}",
         false,
         -1,
         0,
         0,
         {}},
    };
    const User user;
    const Tournament t = tournament(R"({"id":5,"title":"A","type":3})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebApiBrain brain;
        // Both addresses get the same answer, since an upload is answered with standings too and
        // has to be read by the same rules.
        server.reply("/api/standings", c.status, c.body);
        server.reply("/api/jump", c.status, c.body);
        StandingsAnswer standings;
        StandingsAnswer upload;
        const size_t before = server.count();
        brain.updateStandingsForTournament(t, user, record(standings));
        long uploadCode = 0;
        brain.jumpForTournament(t, user, recordUpload(upload, uploadCode));
        // Two requests per case, one for the question and one for the upload.
        settle(before + 2);
        // The status is reported as it came, even when the body could not be used: the case that
        // is not JSON gives 200 with ok false.
        EXPECT_EQ(uploadCode, c.status);
        for (const StandingsAnswer* a : {&standings, &upload}) {
            ASSERT_TRUE(a->arrived);
            EXPECT_EQ(a->ok, c.ok);
            EXPECT_EQ(a->id, c.id);
            EXPECT_EQ(a->total, c.total);
            // This is the server's place counted from 0; the step to a place counted from 1 is not
            // made here.
            EXPECT_EQ(a->place, c.place);
            ASSERT_EQ(a->rows.size(), c.rows.size());
            for (size_t i = 0; i < c.rows.size(); ++i) {
                EXPECT_FLOAT_EQ(a->rows[i].score(), c.rows[i].first);
                EXPECT_EQ(a->rows[i].username(), c.rows[i].second);
            }
        }
    }
}

TEST_F(WebApiBrainTest, ServiceAnswersCarryTypeAndDataOrTheWholeDocument) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        long code;
        int type;
        std::string data;
    };
    // With both members present the callback gets the type and the data. Without "data" the type
    // is -1 and the whole document is handed over, and text that is not JSON gives null. An error
    // status does not stop the body from being read, so the 404 still brings type 0.
    const Case cases[] = {
        {"restored profile", 200, R"({"type":1,"data":{"user_secret":"S","country":"SLOVENIA"}})", 200, 1,
         R"({"user_secret":"S","country":"SLOVENIA"})"},
        {"no data", 200, R"({"type":1})", 200, -1, R"({"type":1})"},
        {"not JSON", 200, "nope", 200, -1, "null"},
        {"error with a body", 404, R"({"type":0,"data":{}})", 404, 0, "{}"},
        // An answer above the client's size cap is a failed answer, not one about the code.
        {"too large", 200,
         R"({"type":1,"data":{"x":")" + std::string(kite::Http::kMaxAnswerBytes, 'x') + "\"}}", 0, -1,
         "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebApiBrain brain;
        server.reply("/api/service", c.status, c.body);
        bool arrived = false;
        // The checks run inside the callback, so they would be skipped without notice if it never
        // ran; the wait for arrived guards against that.
        brain.processServiceCode("CODE", [&](long code, int type, const rapidjson::Value& data) {
            arrived = true;
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(type, c.type);
            EXPECT_EQ(JsonText::write(data), c.data);
        });
        ASSERT_TRUE(runFramesUntil([&] { return arrived; }));
    }
}

TEST_F(WebApiBrainTest, WhatIsNewFillsTheListsStoresTheAnswersAndPostsTheEvents) {
    // The news has a duplicate id and an item of duration "2", the banners a sponsor that is no
    // number, and the tournaments a record with a bad end.
    server.reply(
        "/api/", 200,
        R"({"news":[{"id":4,"title":"","body":"Hello","url":"u"},{"id":9,"title":"T","body":"B","url":"u"},)"
        R"({"id":9,"title":"second","body":"B","url":"u"},{"id":12,"title":"gone","body":"B","url":"u","duration":"2"}],)"
        R"("banners":[{"position":0,"id":3,"sponsors":["x",5,7]},{"position":1,"id":2,"sponsors":[]}],)"
        R"("tournaments":[{"id":5,"title":"A","type":3},{"id":6,"title":"bad","type":1,"end":"x"}]})");
    NewsEvents events;
    WebApiBrain brain;
    long code = 0;
    size_t newsInCallback = 0;
    brain.whatIsNew(true, [&](long c, std::vector<News> news, std::vector<Banner>, std::vector<Tournament>) {
        code = c;
        newsInCallback = news.size();
    });
    settle(1);
    EXPECT_EQ(code, 200);
    // The item with duration "2" is left out and both items with id 9 stay, so four become three.
    EXPECT_EQ(newsInCallback, 3u);
    ASSERT_EQ(brain.news().size(), 3u);
    // With an empty title the ticker shows the body alone; otherwise title and body are joined by
    // a colon.
    EXPECT_EQ(brain.news()[0].tickerText(), "Hello");
    EXPECT_EQ(brain.news()[1].tickerText(), "T: B");
    // Not 12: the item that was left out does not count. For the banners the highest id wins, 3
    // before 2, although 3 comes first in the list.
    EXPECT_EQ(brain.lastNewsId(), 9);
    EXPECT_EQ(brain.lastBannerId(), 3);
    ASSERT_EQ(brain.banners().size(), 2u);
    EXPECT_EQ(brain.banners()[0].sponsors(), (std::vector<int>{5, 7}));
    ASSERT_EQ(brain.tournaments().size(), 1u);
    EXPECT_EQ(events.tournaments, 1);
    ASSERT_EQ(events.news.size(), 1u);
    EXPECT_EQ(events.news[0].size(), 3u);
    EXPECT_EQ(events.banners.size(), 1u);
    kite::Settings& store = kite::Settings::instance();
    EXPECT_EQ(store.getInt("STORED_NEWS_LAST_ID"), 9);
    EXPECT_EQ(store.getInt("STORED_BANNERS_LAST_ID"), 3);
    EXPECT_EQ(store.getInt("STORED_TOURNAMENTS_LAST_UPDATE"), static_cast<int>(kite::Clock::now()));
    // The stored text keeps the "x" among the sponsors, while the banners in memory have dropped
    // it. The store holds the answer as it was sent, and the filtering is done again when it is
    // read.
    EXPECT_EQ(
        store.getString("STORED_BANNERS_RESPONSE"),
        R"({"banners" : [{"position":0,"id":3,"sponsors":["x",5,7]},{"position":1,"id":2,"sponsors":[]}]})");
    EXPECT_EQ(store.getString("STORED_NEWS_RESPONSE").rfind("{\"news\" : [{\"id\":4,", 0), 0u);

    // A new client reads the stored answers.
    const WebApiBrain restarted;
    EXPECT_EQ(restarted.news().size(), 3u);
    EXPECT_EQ(restarted.banners().size(), 2u);
    EXPECT_EQ(restarted.lastNewsId(), 9);
    // Tournaments are not among the answers this client keeps; only the time of their last update
    // is stored.
    EXPECT_TRUE(restarted.tournaments().empty());
}

TEST_F(WebApiBrainTest, EmptyArraysKeepTheStoredAnswersAndBadAnswersChangeNothing) {
    kite::Settings& store = kite::Settings::instance();
    const std::string storedNews = R"({"news" : [{"id":3,"title":"","body":"Stored","url":""}]})";
    store.setString("STORED_NEWS_RESPONSE", storedNews);
    store.setString("STORED_BANNERS_RESPONSE", R"({"banners" : [{"position":1,"id":8,"sponsors":[1]}]})");
    struct Case {
        const char* name;
        int status;
        const char* body;
        size_t newsEvents;
        size_t bannerEvents;
    };
    // An answer counts only when its parts have the right shape: good news beside missing banners
    // is not taken over and posts no events. Empty arrays are a valid answer without anything new,
    // so the events are posted with the stored lists.
    const Case cases[] = {
        {"empty arrays", 200, R"({"news":[],"banners":[],"tournaments":[]})", 1, 1},
        {"banners missing", 200, R"({"news":[{"id":1,"title":"","body":"New","url":""}],"tournaments":[]})",
         0, 0},
        {"news not an array", 200, R"({"news":{},"banners":[],"tournaments":[]})", 0, 0},
        {"not JSON", 200, "{", 0, 0},
        {"nested too deep", 200,
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         0, 0},
        // A failed request shows what is kept.
        {"server down", 503, "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("/api/", c.status, c.body);
        // New per case, so the expected numbers of events start from zero.
        NewsEvents events;
        // Also new per case, so its lists come from the store and show whether an earlier case
        // changed it.
        WebApiBrain brain;
        bool called = false;
        brain.whatIsNew(true,
                        [&](long, std::vector<News> news, std::vector<Banner>, std::vector<Tournament>) {
                            called = true;
                            // The callback runs in each case, even after a bad answer, and gets
                            // the one stored item.
                            EXPECT_EQ(news.size(), 1u);
                        });
        ASSERT_TRUE(runFramesUntil([&] { return called; }));
        ASSERT_EQ(events.news.size(), c.newsEvents);
        ASSERT_EQ(events.banners.size(), c.bannerEvents);
        if (c.newsEvents > 0) {
            ASSERT_EQ(events.news[0].size(), 1u);
            EXPECT_EQ(events.news[0][0].body(), "Stored");
            EXPECT_EQ(events.banners[0][0].id(), 8);
        }
        EXPECT_EQ(brain.news()[0].body(), "Stored");
        EXPECT_EQ(store.getString("STORED_NEWS_RESPONSE"), storedNews);
        // Not even the empty tournaments array posts an event.
        EXPECT_EQ(events.tournaments, 0);
    }
}

TEST_F(WebApiBrainTest, WithoutAServerEveryRequestFailsOnTheNextFrame) {
    // Takes back the address set in SetUp, while the server keeps running so that its count can
    // prove nothing was sent.
    ServerConfig::clear();
    WebApiBrain brain;
    const User user;
    long signup = 0;
    // Starts as true, so finding false later proves that the callback ran.
    bool standingsOk = true;
    brain.signUp(user, [&](long code, const std::string&) { signup = code; });
    brain.updateStandingsForTournament(
        Tournament(), user,
        [&](bool ok, int, std::vector<Player>, int, int, StoredJumps) { standingsOk = ok; });
    // The failure is not reported from inside signUp. The callback runs in the next frame with
    // code -1, so a caller is not called back before its own call has returned.
    EXPECT_EQ(signup, 0);
    kite::Director::instance().step(1.0 / 60);
    EXPECT_EQ(signup, -1);
    EXPECT_FALSE(standingsOk);
    EXPECT_EQ(server.count(), 0u);
}

TEST_F(WebApiBrainTest, OnlyTheTwoAnswerKeysCanBeStored) {
    WebApiBrain brain;
    // The array is wrapped under a name chosen by the key, so STORED_BANNERS_RESPONSE turns [1]
    // into an object with "banners".
    rapidjson::Document array(rapidjson::kArrayType);
    array.PushBack(1, array.GetAllocator());
    brain.saveResponseToSettings(array, "STORED_BANNERS_RESPONSE");
    EXPECT_EQ(kite::Settings::instance().getString("STORED_BANNERS_RESPONSE"), "{\"banners\" : [1]}");
    // Any other key throws, which keeps an answer from overwriting an unrelated setting. FAIL is
    // reached only when nothing was thrown.
    try {
        brain.saveResponseToSettings(array, "STORED_MONEY");
        FAIL() << "no throw";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "INVALID KEY: STORED_MONEY");
    }
}

TEST_F(WebApiBrainTest, StoredAnswersWithOtherDurationsGiveNoNews) {
    // The same filter applies to stored news as to a fresh answer: the item with duration "7" is
    // dropped on reading.
    kite::Settings::instance().setString(
        "STORED_NEWS_RESPONSE", R"({"news" : [{"id":1,"title":"","body":"x","url":"","duration":"7"}, 5]})");
    const WebApiBrain brain;
    // The number 5 is no object: an empty item of duration "1".
    ASSERT_EQ(brain.news().size(), 1u);
    EXPECT_EQ(brain.news()[0].body(), "");
    // For this item type() gives the default duration "1", which is why it passes the filter.
    EXPECT_EQ(brain.news()[0].type(), "1");
}

} // namespace
