#include "Ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <random>
#include <thread>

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
    // The same score kept over one more jump keeps its number; the fewer jumps arriving late do not
    // undo it.
    ranking.apply({2, 200, 6, 3, "Bor"});
    ranking.apply({2, 200, 6, 2, "Bor"});
    EXPECT_EQ(ranking.standings(2, 10).jumps, 3);
}

// Writers move their players up while readers ask: a reader never sees a player's entry older than
// one whose apply() had returned before the reader asked, nor top rows out of order or a place that
// does not fit the score shown.
TEST(RankingTest, ReadersDuringWritesSeeEveryAppliedChangeAndAWholeRanking) {
    constexpr int kStill = 3000; // players that never move, scores 0 to 2999
    constexpr int kMovers = 4;
    constexpr int kSteps = 4000;
    Ranking ranking;
    std::vector<Ranking::Entry> still;
    for (int p = 0; p < kStill; ++p) {
        still.push_back({1000 + p, static_cast<double>(p), p + 1, 1, "S" + std::to_string(p)});
    }
    ranking.applyAll(still);
    // Mover m's step k: score k + 0.5 (between two still players), numbered so that each is newer.
    auto moverEntry = [](int m, int k) {
        return Ranking::Entry{m + 1, k + 0.5, kStill + 1 + int64_t{k} * kMovers + m, 1,
                              "M" + std::to_string(m)};
    };
    std::array<std::atomic<int>, kMovers> applied{};
    for (int m = 0; m < kMovers; ++m) {
        ranking.apply(moverEntry(m, 0));
        applied[m] = 0;
    }
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int m = 0; m < kMovers; ++m) {
        threads.emplace_back([&, m] {
            for (int k = 1; k < kSteps; ++k) {
                ranking.apply(moverEntry(m, k));
                applied[m] = k;
            }
        });
    }
    for (int r = 0; r < 4; ++r) {
        threads.emplace_back([&, r] {
            for (int i = 0; !done; ++i) {
                const int m = (r + i) % kMovers;
                std::array<int, kMovers> before{};
                for (int j = 0; j < kMovers; ++j) {
                    before[j] = applied[j];
                }
                const int seen = before[m];
                auto s = ranking.standings(m + 1, 10 + (i % 2) * Ranking::kTopRows);
                // The top rows are as new as the place: a mover above every still player is among
                // them with its score at least as applied.
                for (int j = 0; j < kMovers; ++j) {
                    auto row = std::find_if(s.rows.begin(), s.rows.end(), [&](const auto& row) {
                        return row.username == "M" + std::to_string(j);
                    });
                    if (row == s.rows.end() ? before[j] >= kStill : row->score < before[j] + 0.5) {
                        ++wrong;
                    }
                }
                if (s.score < seen + 0.5) {
                    ++wrong; // older than an apply that had returned
                }
                // Above a mover: the still players with a higher score and the movers ahead of it.
                const int above = std::max(0, kStill - 1 - static_cast<int>(s.score));
                if (s.place < above || s.place > above + kMovers - 1 || s.total != kStill + kMovers) {
                    ++wrong;
                }
                for (size_t row = 1; row < s.rows.size(); ++row) {
                    if (s.rows[row].score > s.rows[row - 1].score) {
                        ++wrong;
                    }
                }
            }
        });
    }
    for (int m = 0; m < kMovers; ++m) {
        threads[m].join();
    }
    done = true;
    for (size_t t = kMovers; t < threads.size(); ++t) {
        threads[t].join();
    }
    EXPECT_EQ(wrong, 0);
    for (int m = 0; m < kMovers; ++m) {
        EXPECT_EQ(ranking.standings(m + 1, 10).score, kSteps - 1 + 0.5);
    }
}

} // namespace

} // namespace vorlo::test
