/*
 * Builds a complete server in the test's process and takes it down again. Storage comes first,
 * then the APIs that use it, the routes over them, and the HTTP front that runs on its own thread.
 * The constructor returns only once the front is ready, so a test can send requests at once. Mails
 * and the request log are read back from files in the temporary folder.
 */
#include "ServerHarness.h"

#include "StorageFactory.h"
#include "Watchdog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vorlo::test {

namespace {
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

ServerHarness::ServerHarness(const std::string& dbUrl, const std::string& webRoot,
                             std::optional<server::HttpFront::Settings> front) {
    storage_ = server::openStorage(dbUrl.empty() ? "sqlite:" + dir_.path() + "/vorlo.db" : dbUrl);
    std::filesystem::create_directory(dir_.path() + "/outbox");
    mailer_ = std::make_unique<server::OutboxMailer>(dir_.path() + "/outbox");
    game_ = std::make_unique<server::GameApi>(*storage_, clock_);
    web_ = std::make_unique<server::WebApi>(*storage_, clock_, *mailer_);
    boards_ = std::make_unique<server::LeaderboardApi>(*storage_, clock_);
    logFile_ = std::fopen((dir_.path() + "/requests.log").c_str(), "w");
    log_ = std::make_unique<server::RequestLog>(logFile_);
    server::ApiRoutes::Options options;
    options.webRoot = webRoot;
    options.metrics = &metrics_;
    options.leaderboards = boards_.get();
    // front_ is created after the routes that hold this callback, hence the null check.
    options.openConnections = [this] { return front_ ? front_->openConnections() : 0; };
    storage_->observeCommits([this](double seconds, size_t uploads) { metrics_.commit(seconds, uploads); });
    routes_ = std::make_unique<server::ApiRoutes>(*game_, *web_, *storage_, options);
    server::HttpFront::Settings settings;
    settings.workers = 8;
    // Given settings replace the defaults whole, the 8 workers included.
    if (front) {
        settings = *front;
    }
    front_ = std::make_unique<server::HttpFront>(*routes_, settings, *log_, &metrics_);
    // Port 0 lets the system pick a free port, so harnesses running side by side do not collide.
    if (!front_->bind("127.0.0.1", 0)) {
        throw std::runtime_error("cannot bind a loopback port");
    }
    thread_ = std::thread([this] { front_->run(); });
    if (!front_->waitUntilReady()) {
        throw std::runtime_error("the server did not start");
    }
}

ServerHarness::~ServerHarness() {
    Watchdog watchdog(std::chrono::seconds(60), "stopping the test's server and closing its database");
    // The thread must have left run() before front_ is destroyed. After that, users go before what
    // they use: front_ before routes_ and log_, log_ before its file is closed, web_ and game_
    // before storage_.
    front_->stop();
    thread_.join();
    front_.reset();
    routes_.reset();
    log_.reset();
    std::fclose(logFile_);
    web_.reset();
    game_.reset();
    storage_.reset();
}

std::vector<std::string> ServerHarness::mails() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path() + "/outbox")) {
        if (e.path().extension() == ".eml") {
            names.push_back(e.path().string());
        }
    }
    // A directory iterator has no fixed order; oldest first relies on file names that sort by
    // time.
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    for (const auto& n : names) {
        out.push_back(readFile(n));
    }
    return out;
}

std::string ServerHarness::log() const {
    // The log is flushed into logFile_ first and then stdio's buffer to the file, which is read
    // back through a separate stream.
    log_->flush();
    std::fflush(logFile_);
    return readFile(dir_.path() + "/requests.log");
}

} // namespace vorlo::test
