/*
 * Counts what the server does and writes it out in the Prometheus text format. request(), upload()
 * and commit() add to the counters as things happen; text() reads them for one answer. The maps by
 * route, status and outcome share mutex_, while the histograms are updated and read outside it.
 * routeOf() folds each path into an entry of kRoutes, so the number of route labels stays bounded
 * whatever clients ask for.
 */
#include "Metrics.h"

#include <cstdio>

namespace vorlo::server {

// Exact paths and aliases in kRoutes win, then the page and play prefixes; the rest is "other".
// Unless listed there, /web/x counts as page but /webx as other.
size_t Metrics::routeOf(std::string_view path) {
    auto named = [](std::string_view name) {
        size_t r = 0;
        // There is no end check: the name must be in kRoutes, so renaming an entry there means
        // changing the call here.
        while (kRoutes[r].name != name) {
            ++r;
        }
        return r;
    };
    for (size_t r = 0; r < kRoutes.size(); ++r) {
        const Route& route = kRoutes[r];
        // An entry may have a null path or alias, which must not reach the comparison.
        if ((route.path && path == route.path) || (route.alias && path == route.alias)) {
            return r;
        }
    }
    if (path == "/" || path == "/web" || path == "/lost-profile" || path.rfind("/web/", 0) == 0) {
        return named("page");
    }
    if (path == "/play" || path.rfind("/play/", 0) == 0) {
        return named("play");
    }
    return named("other");
}

void Metrics::Histogram::observe(double seconds) {
    // Buckets are cumulative, as the format wants: with bounds of 0.1, 0.5 and 1, a time of 0.3 s
    // would add to the last two. A time above every bound shows only in count, which write() gives
    // as +Inf.
    for (size_t i = 0; i < kBuckets.size(); ++i) {
        if (seconds <= kBuckets[i]) {
            ++buckets[i];
        }
    }
    ++count;
    // Kept in whole microseconds, so 0.25 s adds 250000; write() divides back to seconds.
    sumMicros += static_cast<uint64_t>(seconds * 1e6);
}

void Metrics::Histogram::write(std::string& out, const std::string& name, const std::string& labels) const {
    // Bucket lines always carry le, so other labels need a comma behind them; the sum and count
    // lines drop the braces when there are no labels.
    const std::string inner = labels.empty() ? "" : labels + ",";
    const std::string braces = labels.empty() ? "" : "{" + labels + "}";
    char line[256];
    for (size_t i = 0; i < kBuckets.size(); ++i) {
        std::snprintf(line, sizeof line, "%s_bucket{%sle=\"%g\"} %llu\n", name.c_str(), inner.c_str(),
                      kBuckets[i], static_cast<unsigned long long>(buckets[i].load()));
        out += line;
    }
    // Loaded once, so that the +Inf bucket and _count agree even while requests come in.
    const auto n = static_cast<unsigned long long>(count.load());
    std::snprintf(line, sizeof line, "%s_bucket{%sle=\"+Inf\"} %llu\n%s_sum%s %.6f\n%s_count%s %llu\n",
                  name.c_str(), inner.c_str(), n, name.c_str(), braces.c_str(),
                  static_cast<double>(sumMicros.load()) / 1e6, name.c_str(), braces.c_str(), n);
    out += line;
}

void Metrics::request(std::string_view path, int status, double seconds) {
    const size_t route = routeOf(path);
    latency_[route].observe(seconds);
    std::lock_guard lock(mutex_);
    ++requests_[{route, status}];
}

void Metrics::upload(std::string_view outcome) {
    std::lock_guard lock(mutex_);
    auto found = uploads_.find(outcome);
    if (found == uploads_.end()) {
        found = uploads_.emplace(std::string(outcome), 0).first;
    }
    ++found->second;
}

void Metrics::commit(double seconds, size_t uploads) {
    commits_.observe(seconds);
    committedUploads_ += uploads;
}

std::string Metrics::text(int openConnections) const {
    std::string out;
    out += "# HELP vorlo_requests_total Requests answered, by route and status.\n"
           "# TYPE vorlo_requests_total counter\n";
    {
        std::lock_guard lock(mutex_);
        char line[160];
        for (const auto& [key, n] : requests_) {
            std::snprintf(line, sizeof line, "vorlo_requests_total{route=\"%s\",status=\"%d\"} %llu\n",
                          kRoutes[key.first].name, key.second, static_cast<unsigned long long>(n));
            out += line;
        }
        out += "# HELP vorlo_uploads_total Jump uploads, stored or refused and why.\n"
               "# TYPE vorlo_uploads_total counter\n";
        for (const auto& [outcome, n] : uploads_) {
            std::snprintf(line, sizeof line, "vorlo_uploads_total{outcome=\"%s\"} %llu\n", outcome.c_str(),
                          static_cast<unsigned long long>(n));
            out += line;
        }
    }
    out += "# HELP vorlo_request_seconds Time from a request's first byte to its answer, by route.\n"
           "# TYPE vorlo_request_seconds histogram\n";
    for (size_t r = 0; r < kRoutes.size(); ++r) {
        // Routes without a request so far are left out.
        if (latency_[r].count > 0) {
            latency_[r].write(out, "vorlo_request_seconds", std::string("route=\"") + kRoutes[r].name + "\"");
        }
    }
    out += "# HELP vorlo_database_commit_seconds Time the database took for one transaction of uploads.\n"
           "# TYPE vorlo_database_commit_seconds histogram\n";
    commits_.write(out, "vorlo_database_commit_seconds", "");
    out += "# HELP vorlo_database_committed_uploads_total Uploads in those transactions.\n"
           "# TYPE vorlo_database_committed_uploads_total counter\n"
           "vorlo_database_committed_uploads_total " +
           std::to_string(committedUploads_.load()) +
           "\n"
           "# HELP vorlo_open_connections Client connections open now.\n"
           "# TYPE vorlo_open_connections gauge\n"
           "vorlo_open_connections " +
           std::to_string(openConnections) + "\n";
    return out;
}

} // namespace vorlo::server
