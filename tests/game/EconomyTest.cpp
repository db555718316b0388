/*
 * Pins down the numbers that tie energy, coins and experience together: refill price, coins
 * earned, energy regained with the virtual clock, and the reward for sharing a jump. The tests run
 * on GameFixture, which fixes the clock and empties the store before gm() builds the manager, so a
 * test begins with 100 coins. An EventLog made after the preparing calls records what the step
 * under test posts.
 */
#include "GameFixture.h"
#include "platform/GameEvents.h"

namespace {

using Economy = GameFixture;

// The prices agree with whole division of the missing energy by 180, capped at 20. At 401, 3599 /
// 180 gives 19; at 0, 4000 / 180 gives 22, which the cap lowers to 20.
TEST_F(Economy, RefillPriceFallsOneCoinPer180Energy) {
    struct Case {
        long energy;
        int price;
    } cases[] = {{0, 20},   {400, 20}, {401, 19}, {580, 19}, {581, 18}, {2020, 11}, {2021, 10}, {2200, 10},
                 {2201, 9}, {3460, 3}, {3461, 2}, {3640, 2}, {3641, 1}, {3820, 1},  {3821, 0},  {4000, 0}};
    for (const Case& c : cases) {
        gm()->set_energy(c.energy);
        EXPECT_EQ(gm()->getRefillPrice(), c.price) << c.energy;
    }
}

TEST_F(Economy, RefillNeedsTheWholePrice) {
    GameManager* g = gm();
    g->set_energy(400);
    g->add_money(20 - g->get_money());
    EventLog log({GameEvents::EVENT_ENERGY_CHANGED, GameEvents::EVENT_MONEY_CHANGED});
    ASSERT_TRUE(g->tryToRefillEnergy());
    EXPECT_EQ(g->get_money(), 0);
    EXPECT_EQ(g->get_energy(), 4000);
    EXPECT_EQ(log.posted,
              (std::vector<std::string>{GameEvents::EVENT_ENERGY_CHANGED, GameEvents::EVENT_ENERGY_CHANGED,
                                        GameEvents::EVENT_MONEY_CHANGED}));

    g->set_energy(400);
    g->add_money(19);
    // set_energy has posted an event of its own, so the log is emptied to show the refused refill
    // alone.
    log.posted.clear();
    EXPECT_FALSE(g->tryToRefillEnergy());
    EXPECT_EQ(g->get_money(), 19);
    EXPECT_EQ(g->get_energy(), 400);
    EXPECT_TRUE(log.posted.empty());
}

// Coins come from the tens passed, not the points added: 19 + 2 passes 20 and pays one, 18 + 1
// passes none. A loss neither pays nor takes coins.
TEST_F(Economy, EveryTenthExperiencePointPaysACoin) {
    struct Case {
        int start, delta, experience, coins;
    } cases[] = {{9, 1, 10, 1},  {19, 2, 21, 1},       {1005, -5000, 0, 0}, {0, 25, 25, 2},
                 {18, 1, 19, 0}, {0, 1000, 1000, 100}, {15, -5, 10, 0}};
    for (const Case& c : cases) {
        GameManager* g = gm();
        g->add_experience(-g->get_experience());
        g->add_experience(c.start);
        // Reaching c.start may itself pay coins, so the purse is read after it.
        const int money = g->get_money();
        EventLog log({GameEvents::EVENT_EXPERIENCE_ADDED, GameEvents::EVENT_MONEY_ADDED});
        g->add_experience(c.delta);
        EXPECT_EQ(g->get_experience(), c.experience) << c.start << " + " << c.delta;
        EXPECT_EQ(g->get_money() - money, c.coins) << c.start << " + " << c.delta;
        EXPECT_EQ(log.count(GameEvents::EVENT_EXPERIENCE_ADDED), 1u);
        EXPECT_EQ(log.count(GameEvents::EVENT_MONEY_ADDED), c.coins > 0 ? 1u : 0u);
    }
}

TEST_F(Economy, ExperienceCountsOnlyInOnePlayerGames) {
    GameManager* g = gm();
    g->set_nrOfPlayers(2);
    EventLog log({GameEvents::EVENT_EXPERIENCE_ADDED, GameEvents::EVENT_MONEY_ADDED});
    g->add_experience(50);
    EXPECT_EQ(g->get_experience(), 0);
    EXPECT_EQ(g->get_money(), 100);
    EXPECT_TRUE(log.posted.empty());
}

TEST_F(Economy, MoneyNeverGoesBelowZeroAndIsSaved) {
    GameManager* g = gm();
    g->add_money(-250);
    EXPECT_EQ(g->get_money(), 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(kite::Settings::instance().getInt("STORED_MONEY", -1), 0);
    EXPECT_FALSE(kite::Settings::instance().isDirty());
}

TEST_F(Economy, EnergyStaysWithinItsRange) {
    GameManager* g = gm();
    EventLog log({GameEvents::EVENT_ENERGY_CHANGED});
    g->set_energy(-5);
    EXPECT_EQ(g->get_energy(), 0);
    g->set_energy(5000);
    EXPECT_EQ(g->get_energy(), 4000);
    g->set_energy(3990);
    g->changeEnergy(50);
    EXPECT_EQ(g->get_energy(), 4000);
    g->changeEnergy(-200);
    EXPECT_EQ(g->get_energy(), 3800);
    // Five calls give five events: a clamped value still posts one.
    EXPECT_EQ(log.count(GameEvents::EVENT_ENERGY_CHANGED), 5u);
}

TEST_F(Economy, EnergyReturnsOnePerSecondOfWallClock) {
    GameManager* g = gm();
    g->set_energy(1000);
    g->addEnergyIfNeeded(); // same second: nothing
    EXPECT_EQ(g->get_energy(), 1000);
    kite::Clock::advance(30);
    g->addEnergyIfNeeded();
    EXPECT_EQ(g->get_energy(), 1030);
    EXPECT_EQ(g->get_lastEnergyAddedTime(), kNow + 30);

    // A clock set back pauses the regeneration until it passes the stored time again.
    kite::Clock::setVirtual(kNow - 500);
    g->addEnergyIfNeeded();
    EXPECT_EQ(g->get_energy(), 1030);
    // Had the stored time followed the clock back to kNow - 500, the call at kNow + 40 would pay
    // 540 energy instead of 10.
    EXPECT_EQ(g->get_lastEnergyAddedTime(), kNow + 30);
    kite::Clock::setVirtual(kNow + 40);
    g->addEnergyIfNeeded();
    EXPECT_EQ(g->get_energy(), 1040);

    // Time the app was closed counts at the next call, up to full energy.
    kite::Clock::advance(10 * 3600);
    g->addEnergyIfNeeded();
    EXPECT_EQ(g->get_energy(), 4000);
}

// A bound belongs to the lower reward: 250 pays 50, and 100 takes more than that. Fractions count,
// as 240.5 pays 50 where 240 pays 20.
TEST_F(Economy, ShareRewardFollowsTheLastDistance) {
    struct Case {
        float distance;
        int reward;
    } cases[] = {{251, 100}, {250, 50}, {245, 50}, {240.5f, 50}, {240, 20}, {231, 20},
                 {230, 10},  {201, 10}, {200, 5},  {150.5f, 5},  {150, 3},  {101, 3},
                 {100, 1},   {12, 1},   {-120, 1}, {-260, 1}};
    for (const Case& c : cases) {
        gm()->set_lastJumpDistance(c.distance);
        EXPECT_EQ(gm()->get_shareReward(), c.reward) << c.distance;
        EXPECT_FLOAT_EQ(gm()->get_lastJumpDistance(), c.distance);
    }
}

} // namespace
