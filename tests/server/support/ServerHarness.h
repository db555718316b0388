#pragma once
#include "ApiRoutes.h"
#include "GameApi.h"
#include "HttpFront.h"
#include "OutboxMailer.h"
#include "RawHttp.h"
#include "Storage.h"
#include "TempDir.h"
#include "TestClock.h"
#include "WebApi.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vorlo::test {

// The whole server in this process on a free loopback port, on a real database, with a clock the test
// moves, the mail outbox and the request log in a temporary folder.
class ServerHarness {
public:
    static constexpr int64_t kStart = 1767225600; // 2026-01-01T00:00:00Z

    // dbUrl empty: a new SQLite file in the temporary folder.
    // front: the HTTP limits and threads (by default the server's, with 8 workers).
    explicit ServerHarness(const std::string& dbUrl = "", const std::string& webRoot = "",
                           std::optional<server::HttpFront::Settings> front = std::nullopt);
    ~ServerHarness();

    int port() const { return front_->port(); }
    server::Storage& storage() { return *storage_; }
    TestClock& clock() { return clock_; }
    const std::string& folder() const { return dir_.path(); }

    HttpAnswer get(const std::string& target) { return httpGet(port(), target); }
    HttpAnswer post(const std::string& path, const std::string& body) { return httpPost(port(), path, body); }
    // The mails written so far, oldest first.
    std::vector<std::string> mails() const;
    std::string log() const;

private:
    TempDir dir_;
    TestClock clock_{kStart};
    std::unique_ptr<server::Storage> storage_;
    std::unique_ptr<server::OutboxMailer> mailer_;
    std::unique_ptr<server::GameApi> game_;
    std::unique_ptr<server::WebApi> web_;
    std::unique_ptr<server::LeaderboardApi> boards_;
    std::FILE* logFile_ = nullptr;
    std::unique_ptr<server::RequestLog> log_;
    server::Metrics metrics_;
    std::unique_ptr<server::ApiRoutes> routes_;
    std::unique_ptr<server::HttpFront> front_;
    std::thread thread_;
};

} // namespace vorlo::test
