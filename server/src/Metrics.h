#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace vorlo::server {

// What an operator's Prometheus scrapes from /metrics: requests by route and status, their latency,
// uploads stored and refused by reason, the time the upload commits take and the open connections.
// Routes are a fixed list, so that made-up paths cannot grow the series without end.
class Metrics {
public:
    // A route's label and the paths it is asked at (null: matched otherwise, see routeOf).
    struct Route {
        const char* name;
        const char* path;
        const char* alias;
    };
    static constexpr std::array<Route, 16> kRoutes = {{{"what_is_new", "/api/", "/api"},
                                                       {"jump", "/api/jump", nullptr},
                                                       {"signup", "/api/signup", nullptr},
                                                       {"service", "/api/service", nullptr},
                                                       {"standings", "/api/standings", nullptr},
                                                       {"web_tournaments", "/api/web/tournaments", nullptr},
                                                       {"web_tournament", "/api/web/tournament", nullptr},
                                                       {"lost_profile", "/api/lost-profile", nullptr},
                                                       {"healthz", "/healthz", nullptr},
                                                       {"metrics", "/metrics", nullptr},
                                                       {"page", nullptr, nullptr},
                                                       {"other", nullptr, nullptr},
                                                       {"web_replay", "/api/web/replay", nullptr},
                                                       {"records", "/api/records", nullptr},
                                                       {"leaderboard", "/api/leaderboard", nullptr},
                                                       {"play", nullptr, nullptr}}};
    static constexpr std::array<double, 14> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                        0.1,    0.25,  0.5,    1,     2.5,  5,     10};

    // The route a path belongs to (an index into kRoutes).
    static size_t routeOf(std::string_view path);

    void request(std::string_view path, int status, double seconds);
    // outcome: "stored" or why an upload was refused.
    void upload(std::string_view outcome);
    // One batch of uploads committed (or failed) in seconds.
    void commit(double seconds, size_t uploads);
    std::string text(int openConnections) const;

private:
    struct Histogram {
        std::array<std::atomic<uint64_t>, kBuckets.size()> buckets{};
        std::atomic<uint64_t> count{0};
        std::atomic<uint64_t> sumMicros{0};
        void observe(double seconds);
        void write(std::string& out, const std::string& name, const std::string& labels) const;
    };

    std::array<Histogram, kRoutes.size()> latency_;
    Histogram commits_;
    std::atomic<uint64_t> committedUploads_{0};
    mutable std::mutex mutex_;
    std::map<std::pair<size_t, int>, uint64_t> requests_;
    std::map<std::string, uint64_t, std::less<>> uploads_;
};

} // namespace vorlo::server
