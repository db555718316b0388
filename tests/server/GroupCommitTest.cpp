/*
 * Signs up 48 players, then lets one client thread per player upload three jumps in turn while the
 * other clients do the same. Afterwards it reads the storage directly and asks for the standings,
 * to see that a refused jump cost neither its own player's earlier jumps nor anyone else's.
 */
#include "support/ApiFixture.h"
#include "support/Json.h"

#include <atomic>
#include <thread>
#include <vector>

namespace vorlo::test {

namespace {

class GroupCommitTest : public ApiFixture {};

// Many uploads at once share transactions; the impossible ones among them are refused alone.
TEST_P(GroupCommitTest, ConcurrentUploadsAreEachStoredAndARefusedOneTakesNoneWithIt) {
    constexpr int kPlayers = 48;
    constexpr int kJumps = 3;
    const int64_t t = addTournament(kJumps);
    for (int p = 0; p < kPlayers; ++p) {
        ASSERT_EQ(signUp(secret(p), "Crowd" + std::to_string(p)).status, 200);
    }
    // Every fourth player's last jump claims points no distance gives.
    auto impossible = [](int p, int jump) { return p % 4 == 0 && jump == kJumps - 1; };
    // An upload carries the running total, not the jump's own points: player 5 sends one, two,
    // then three times points(205, 40). Player 4 adds 500 to the third total.
    auto scoreAfter = [&](int p, int jump) {
        float score = 0;
        for (int j = 0; j <= jump; ++j) {
            score += points(200.0f + static_cast<float>(p), 40.0f);
        }
        return impossible(p, jump) ? score + 500.0f : score;
    };
    std::atomic<int> wrong{0};
    std::vector<std::thread> clients;
    for (int p = 0; p < kPlayers; ++p) {
        clients.emplace_back([&, p] {
            for (int jump = 0; jump < kJumps; ++jump) {
                HttpAnswer a =
                    upload("[" + result(secret(p), t, jump, scoreAfter(p, jump), 200.0f + p) + "]");
                // Counted here and checked after the joins, so a wrong status does not end the
                // client's loop.
                if (a.status != (impossible(p, jump) ? 422 : 200)) {
                    ++wrong;
                }
            }
        });
    }
    for (auto& c : clients) {
        c.join();
    }
    EXPECT_EQ(wrong, 0);
    for (int p = 0; p < kPlayers; ++p) {
        auto results = server().storage().results(server().storage().playerBySecret(secret(p))->id, t);
        // Player 4 keeps 2 results, player 5 all 3. The last kept total is then scoreAfter(p,
        // stored - 1), which never includes the extra 500.
        const int stored = impossible(p, kJumps - 1) ? kJumps - 1 : kJumps;
        ASSERT_EQ(results.size(), static_cast<size_t>(stored)) << p;
        EXPECT_FLOAT_EQ(static_cast<float>(results.back().score), scoreAfter(p, stored - 1)) << p;
    }
    auto doc = parseJson(standings(t, secret(kPlayers - 1)).body);
    EXPECT_EQ(doc["total"].GetInt(), kPlayers);
    // The best: the farthest jumper who kept all three jumps.
    EXPECT_STREQ(doc["standings"][0]["username"].GetString(),
                 ("Crowd" + std::to_string(kPlayers - 1)).c_str());
    // Places count from 0. The asker is player 47, and 47 % 4 is 3, so none of its jumps was
    // refused.
    EXPECT_EQ(doc["place"].GetInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Storage, GroupCommitTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace vorlo::test
