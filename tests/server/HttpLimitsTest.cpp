#include "support/RawConnection.h"
#include "support/ServerHarness.h"

#include "engine/Base64.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <sched.h>
#include <thread>
#include <tuple>
#include <vector>

namespace vorlo::test {

namespace {

int statusOf(const std::string& answer) {
    return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
}

std::string chunk(size_t size) {
    char head[32];
    std::snprintf(head, sizeof head, "%zx\r\n", size);
    return head + std::string(size, 'A') + "\r\n";
}

// Sends head, then the chunks of body (up to total bytes) until the server stops taking them; the
// answer, and how many body bytes went out before it came.
std::pair<std::string, size_t> sendChunked(RawConnection& c, const std::string& head, size_t total) {
    c.send(head);
    size_t sent = 0;
    const std::string piece = chunk(64 << 10);
    while (sent < total && c.send(piece)) {
        sent += 64 << 10;
    }
    return {c.receive(2000), sent};
}

TEST(HttpLimitsTest, OversizedRequestsAreRefusedBeforeTheyAreWhole) {
    ServerHarness server;
    const std::string post = "POST /api/jump HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::string manyLines = post;
    for (int i = 0; i < 101; ++i) {
        manyLines += "X-Line-" + std::to_string(i) + ": 1\r\n";
    }
    // The 64 MiB bodies are never sent whole: the server answers after about its limit and closes.
    struct Case {
        const char* what;
        std::string head;
        size_t chunkedBytes; // 0: the head alone, left unfinished where it has no end
        int status;
    };
    const std::vector<Case> cases = {
        {"chunked body past 1 MiB", post + "Transfer-Encoding: chunked\r\n\r\n", 64 << 20, 413},
        {"chunked form body past 1 MiB",
         post + "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n",
         64 << 20, 413},
        {"declared length past 1 MiB, nothing sent", post + "Content-Length: 2097152\r\n\r\n", 0, 413},
        {"declared form length past 1 MiB",
         post + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 1048577\r\n\r\n", 0, 413},
        {"request line of 9 KiB, unfinished", "GET /api/" + std::string(9 << 10, 'a'), 0, 414},
        {"101 header lines, unfinished", manyLines, 0, 431},
        {"a 65 KiB header, unfinished", post + "X-Big: " + std::string(65 << 10, 'b'), 0, 431},
    };
    for (const auto& c : cases) {
        RawConnection connection(server.port());
        ASSERT_TRUE(connection.connected());
        std::string answer;
        size_t sent = 0;
        if (c.chunkedBytes) {
            std::tie(answer, sent) = sendChunked(connection, c.head, c.chunkedBytes);
        } else {
            connection.send(c.head);
            answer = connection.receive(2000);
        }
        EXPECT_EQ(statusOf(answer), c.status) << c.what << ": " << answer.substr(0, 200);
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << c.what;
        if (c.chunkedBytes) {
            EXPECT_LT(sent, size_t{16} << 20) << c.what << ": the body was read far past the limit";
        }
    }
}

TEST(HttpLimitsTest, RequestsAtTheLimitsAreServed) {
    ServerHarness server;
    server::TournamentRecord t;
    t.type = 3;
    t.start = ServerHarness::kStart - 3600;
    t.end = ServerHarness::kStart + 3600;
    server.storage().addTournament(t);
    // 100 header lines and a chunked body of exactly 1 MiB reach the routes (no such page here).
    std::string head =
        "POST /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n";
    for (int i = 0; i < 97; ++i) {
        head += "X-Line-" + std::to_string(i) + ": 1\r\n";
    }
    RawConnection big(server.port());
    std::string body;
    for (int i = 0; i < 16; ++i) {
        body += chunk(64 << 10);
    }
    ASSERT_TRUE(big.send(head + "\r\n" + body + "0\r\n\r\n"));
    EXPECT_EQ(statusOf(big.receive(2000)), 404);

    // A chunked form body within 8 KiB is read like any other: the game's sign-up.
    const std::string profile =
        "data=" + kite::base64Encode("{\"user_secret\":\"ABCDEFGHIJK-LMNOPRSQWY-Z01234567\","
                                     "\"firstname\":\"Ana\",\"lastname\":\"Novak\","
                                     "\"username\":\"Ana\",\"mail\":\"a@example.com\","
                                     "\"country\":\"SLOVENIA\"}");
    char size[16];
    std::snprintf(size, sizeof size, "%zx", profile.size());
    RawConnection form(server.port());
    ASSERT_TRUE(
        form.send("POST /api/signup HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: "
                  "application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n" +
                  std::string(size) + "\r\n" + profile + "\r\n0\r\n\r\n"));
    EXPECT_EQ(statusOf(form.receive(2000)), 200);
    EXPECT_TRUE(server.storage().playerBySecret("ABCDEFGHIJK-LMNOPRSQWY-Z01234567"));
}

TEST(HttpLimitsTest, AClientThatWaitsForContinueGetsItAndItsAnswer) {
    ServerHarness server;
    RawConnection c(server.port());
    ASSERT_TRUE(c.send("POST /api/lost-profile HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n"
                       "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 23\r\n\r\n"));
    EXPECT_EQ(c.receive(1000), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(c.send("email=ana%40example.com"));
    EXPECT_EQ(statusOf(c.receive(1000)), 200);
}

TEST(HttpLimitsTest, PipelinedRequestsAreAnsweredInTurnOnOneConnection) {
    ServerHarness server;
    RawConnection c(server.port());
    const std::string get = "GET /api/web/tournaments HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_TRUE(c.send(get + get + "GET /none HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
    std::string answers = c.receive(2000);
    size_t first = answers.find("HTTP/1.1 200");
    size_t second = answers.find("HTTP/1.1 200", first + 1);
    size_t third = answers.find("HTTP/1.1 404", second + 1);
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_NE(third, std::string::npos) << answers;
}

TEST(HttpLimitsTest, SlowAndIdleConnectionsAreCutAtTheirDeadline) {
    server::HttpFront::Settings settings;
    settings.requestDeadline = std::chrono::milliseconds(1000);
    settings.idleTimeout = std::chrono::milliseconds(500);
    ServerHarness server("", "", settings);
    RawConnection idle(server.port());
    RawConnection drip(server.port());
    ASSERT_TRUE(drip.send("GET /api/web/tournaments HTTP/1.1\r\n"));
    // A header line every 100 ms: each read is quick, the request never ends.
    bool cut = false;
    for (int i = 0; i < 50 && !cut; ++i) {
        cut = !drip.send("X-Drip: 1\r\n") || drip.closedWithin(100);
    }
    EXPECT_TRUE(cut) << "a request that never ends was not cut within 5 s";
    EXPECT_TRUE(idle.closedWithin(5000));
}

TEST(HttpLimitsTest, SlowConnectionsDoNotHoldTheWorkers) {
    server::HttpFront::Settings settings;
    settings.workers = 2;
    settings.requestDeadline = std::chrono::milliseconds(60000);
    settings.idleTimeout = std::chrono::milliseconds(60000);
    ServerHarness server("", "", settings);
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(slow.back()->send("GET /api/web/tournaments HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    // 100 times as many unfinished requests as workers, and a whole one is still answered.
    EXPECT_EQ(server.get("/api/web/tournaments").status, 200);
    EXPECT_FALSE(slow.front()->closedWithin(0));
    EXPECT_FALSE(slow.back()->closedWithin(0));
}

// Stopping closes every open connection; a connection whose last owner is the stopping thread must
// not hold it up. On one processor the threads interleave at any point, which is where that showed.
TEST(HttpLimitsTest, AServerStopsWithManyConnectionsOpen) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    struct Restore {
        cpu_set_t& all;
        ~Restore() { sched_setaffinity(0, sizeof all, &all); }
    } restore{all};
    for (int round = 0; round < 30; ++round) {
        // Its threads keep the one processor they are started on.
        auto server = std::make_shared<ServerHarness>();
        std::vector<std::unique_ptr<RawConnection>> open;
        for (int i = 0; i < 100; ++i) {
            open.push_back(std::make_unique<RawConnection>(server->port()));
        }
        ASSERT_EQ(server->get("/api/web/tournaments").status, 200);
        auto stopped = std::make_shared<std::promise<void>>();
        auto done = stopped->get_future();
        std::thread([server = std::move(server), stopped]() mutable {
            server.reset();
            stopped->set_value();
        }).detach();
        if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // The stuck server is left behind: its threads cannot be joined.
            ADD_FAILURE() << "the server did not stop within 10 s with 100 connections open (round " << round
                          << ")";
            break;
        }
    }
}

} // namespace

} // namespace vorlo::test
