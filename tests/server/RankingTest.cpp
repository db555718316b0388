#include "Ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace vorlo::test {

namespace {

using server::Ranking;

// The ranking a sort of every player's latest entry gives.
std::vector<Ranking::Entry> sorted(const std::map<int64_t, Ranking::Entry>& latest) {
    std::vector<Ranking::Entry> all;
    for (const auto& [id, e] : latest) {
        all.push_back(e);
    }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.score > b.score || (a.score == b.score && a.reachedSeq < b.reachedSeq);
    });
    return all;
}

// More players than the copied top rows, asked often, for fewer, as many and more rows than it
// holds: moves inside, into, out of and below the top must all show.
TEST(RankingTest, MovesPlacesAndTopRowsMatchASortOfTheLatestEntries) {
    Ranking ranking;
    std::map<int64_t, Ranking::Entry> latest;
    std::mt19937 random(7);
    int64_t seq = 0;
    const int limits[] = {10, Ranking::kTopRows, Ranking::kTopRows + 50};
    for (int step = 0; step < 6000; ++step) {
        const int64_t player = 1 + static_cast<int64_t>(random() % 300);
        // Few distinct scores, so that ties (broken by who reached the score first) are common.
        Ranking::Entry e{player, static_cast<double>(random() % 25), ++seq,
                         static_cast<int>(random() % 3) + 1, "P" + std::to_string(player)};
        ranking.apply(e);
        latest[player] = e;
        if (step % 7 != 6) {
            continue;
        }
        const auto expected = sorted(latest);
        const int64_t asker = expected[random() % expected.size()].playerId;
        const int limit = limits[step % 3];
        auto s = ranking.standings(asker, limit);
        ASSERT_EQ(s.total, static_cast<int>(expected.size()));
        ASSERT_EQ(s.rows.size(), std::min(expected.size(), static_cast<size_t>(limit))) << step;
        for (size_t i = 0; i < s.rows.size(); ++i) {
            ASSERT_EQ(s.rows[i].username, expected[i].nickname) << step << " row " << i << " of " << limit;
            ASSERT_EQ(s.rows[i].jumps, expected[i].jumps) << step << " row " << i;
        }
        auto place = std::find_if(expected.begin(), expected.end(),
                                  [&](const auto& e) { return e.playerId == asker; });
        EXPECT_EQ(s.place, place - expected.begin()) << step;
        EXPECT_EQ(s.score, place->score);
    }
}

TEST(RankingTest, AnOlderEntryArrivingLateChangesNothingAndStrangersHaveNoPlace) {
    Ranking ranking;
    ranking.apply({1, 300, 5, 2, "Ana"});
    ranking.apply({2, 200, 6, 1, "Bor"});
    ranking.apply({1, 100, 4, 1, "Ana"}); // committed before the one held
    auto s = ranking.standings(1, 10);
    ASSERT_EQ(s.total, 2);
    EXPECT_EQ(s.rows[0].username, "Ana");
    EXPECT_EQ(s.rows[0].score, 300);
    EXPECT_EQ(s.place, 0);
    // The same entry again (a second delivery) keeps one row.
    ranking.apply({2, 200, 6, 1, "Bor"});
    EXPECT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking.standings(99, 10).place, -1);
    EXPECT_EQ(ranking.standings(1, 0).rows.size(), 0u);
}

} // namespace

} // namespace vorlo::test
