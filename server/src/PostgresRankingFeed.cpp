/*
 * Carries ranking entries between servers as text notifications and applies those received to the
 * shared cache from a thread of its own. payload and parse are the two ends of one format and must
 * change together. The thread connects, listens, empties the cache and only then reports itself
 * live; an error reverses that and starts over with a new connection.
 */
#include "PostgresRankingFeed.h"

#include "PostgresConnection.h"

#include <chrono>
#include <cstdio>
#include <sstream>

namespace vorlo::server {

PostgresRankingFeed::PostgresRankingFeed(std::string url, RankingCache& rankings)
    : url_(std::move(url)), rankings_(rankings) {
    thread_ = std::thread([this] { loop(); });
}

PostgresRankingFeed::~PostgresRankingFeed() {
    // Set before joining, or the thread would never end. It looks at the flag between waits of 100
    // ms for notifications and 200 ms after errors.
    ending_ = true;
    thread_.join();
}

bool PostgresRankingFeed::waitUntilLive() const {
    for (int i = 0; i < 5000 && !live_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return live_;
}

std::string PostgresRankingFeed::payload(int64_t tournamentId, const RankingCache::Entry& e) {
    char numbers[128];
    // Gives for example "7 42 131.5 9 3 " before the nickname. The 17 digits keep the score exact,
    // as ties depend on equal values.
    std::snprintf(numbers, sizeof numbers, "%lld %lld %.17g %lld %d ", static_cast<long long>(tournamentId),
                  static_cast<long long>(e.playerId), e.score, static_cast<long long>(e.reachedSeq), e.jumps);
    // Nicknames hold no spaces: the rest of the text is the nickname.
    return numbers + e.nickname;
}

bool PostgresRankingFeed::parse(const std::string& payload, int64_t& tournamentId, RankingCache::Entry& e) {
    std::istringstream in(payload);
    in >> tournamentId >> e.playerId >> e.score >> e.reachedSeq >> e.jumps;
    // Taking the single separating space here keeps it out of the nickname.
    if (!in || in.get() != ' ') {
        return false;
    }
    std::getline(in, e.nickname);
    return !e.nickname.empty();
}

void PostgresRankingFeed::loop() {
    bool reported = false;
    while (!ending_) {
        try {
            PostgresConnection c(url_);
            c.exec(std::string("LISTEN ") + kChannel);
            // Whatever was held may have missed changes while nobody listened.
            rankings_.clear();
            // Set after the clearing, so that no reader trusts entries from before the listen.
            live_ = true;
            reported = false;
            while (!ending_) {
                for (const auto& text : c.notifications(100)) {
                    int64_t tournamentId = 0;
                    RankingCache::Entry e;
                    if (parse(text, tournamentId, e)) {
                        rankings_.apply(tournamentId, e);
                    }
                }
            }
        } catch (const std::exception& e) {
            // Readers are sent to the database first, then the entries are dropped.
            live_ = false;
            rankings_.clear();
            // One message per outage, however many attempts fail; a successful listen arms it
            // again.
            if (!reported) {
                std::fprintf(stderr, "rankings: %s; standings are counted in the database until it is back\n",
                             e.what());
                reported = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    live_ = false;
}

} // namespace vorlo::server
