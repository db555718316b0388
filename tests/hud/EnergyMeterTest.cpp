/*
 * Checks the energy bar of the HUD and the purchase of a refill by two taps. The first tap shows
 * the price and arms the refill; a second one while the prompt lasts pays and fills the energy.
 * Taps and energy changes reach the meter as events, while run() lets time pass for prompts and
 * fades. The results are read both from the meter and from the game manager.
 */
#include "HudFixture.h"

#include "game/GameManager.h"
#include "hud/EnergyMeter.h"
#include "hud/HudStyle.h"
#include "platform/GameEvents.h"

#include <gtest/gtest.h>

class EnergyMeterHud : public HudFixture {
protected:
    EnergyMeter& meter() const { return *hud->get_energyMeter(); }
    std::string message() const { return meter().messageLabel()->getString(); }
    void tap() { post(GameEvents::EVENT_ENERGY_BAR_TAP); }
};

// The colour changes exactly at ten percent: 399 of 4000 is 9.975 percent and red, 400 is 10
// percent and green.
TEST_F(EnergyMeterHud, FillFollowsTheEnergyAndTurnsRedUnderTenPercent) {
    struct Case {
        long energy;
        float percent;
        kite::Color3 color;
    };
    const Case cases[] = {
        {0, 0, HudStyle::kRed},       {399, 9.975f, HudStyle::kRed}, {400, 10, HudStyle::kGreen},
        {2000, 50, HudStyle::kGreen}, {4000, 100, HudStyle::kGreen},
    };
    for (const Case& c : cases) {
        // The manager posts the change; the HUD listens.
        game->set_energy(c.energy);
        EXPECT_FLOAT_EQ(meter().fill()->getPercentage(), c.percent) << c.energy;
        EXPECT_EQ(meter().fill()->getSprite()->getColor(), c.color) << c.energy;
    }
}

TEST_F(EnergyMeterHud, SecondTapWithinThePromptRefills) {
    game->set_energy(400);
    const int money = game->get_money();
    // The refill costs 20 at this energy, so the test stops here if the starting money cannot pay
    // for it.
    ASSERT_GE(money, 20);
    tap();
    EXPECT_EQ(message(), "TAP AGAIN TO REFILL FOR 20 ©.");
    EXPECT_TRUE(meter().isRefillArmed());
    // Still inside the time of the prompt; the next test waits 2.5 s and finds the refill
    // disarmed.
    run(2.3);
    tap();
    EXPECT_EQ(message(), "ENERGY REFILLED.");
    EXPECT_EQ(meter().messageLabel()->getOpacity(), 255);
    EXPECT_FALSE(meter().isRefillArmed());
    EXPECT_EQ(game->get_energy(), 4000);
    EXPECT_EQ(game->get_money(), money - 20);
    EXPECT_FLOAT_EQ(meter().fill()->getPercentage(), 100);
    // The message stays 2 s, then fades out.
    run(2.3);
    EXPECT_EQ(meter().messageLabel()->getOpacity(), 0);
}

TEST_F(EnergyMeterHud, SecondTapAfterThePromptShowsThePriceAgain) {
    game->set_energy(2100);
    tap();
    EXPECT_EQ(message(), "TAP AGAIN TO REFILL FOR 10 ©.");
    run(2.5);
    EXPECT_FALSE(meter().isRefillArmed());
    // After the prompt has run out, this tap counts as a first one again: it arms the refill and
    // takes nothing.
    tap();
    EXPECT_EQ(message(), "TAP AGAIN TO REFILL FOR 10 ©.");
    EXPECT_EQ(game->get_energy(), 2100);
    EXPECT_TRUE(meter().isRefillArmed());
}

// Only 100 points are missing, which costs nothing, so no tap arms the refill. The second tap
// comes after half a second and would otherwise buy.
TEST_F(EnergyMeterHud, NothingToBuyWhenTheRefillIsFree) {
    game->set_energy(3900);
    for (int i = 0; i < 2; ++i) {
        tap();
        EXPECT_EQ(message(), "NO NEED FOR REFILL.") << i;
        EXPECT_FALSE(meter().isRefillArmed()) << i;
        run(0.5);
    }
    EXPECT_EQ(game->get_energy(), 3900);
}

TEST_F(EnergyMeterHud, RefillWithTooLittleMoneyChangesNothing) {
    game->set_energy(400);
    // Leaves 19 coins, one less than the price of 20.
    game->add_money(-game->get_money() + 19);
    ASSERT_EQ(game->get_money(), 19);
    tap();
    tap();
    // The waiting time is 0:00 because 400 points are already enough for a jump.
    EXPECT_EQ(message(), "NOT ENOUGH © TO REFILL.\nNEXT JUMP IN 0:00.");
    EXPECT_EQ(game->get_energy(), 400);
    EXPECT_EQ(game->get_money(), 19);
    EXPECT_FALSE(meter().isRefillArmed());
}

TEST_F(EnergyMeterHud, NextJumpDisarmsTheRefillAndFadesTheBarIn) {
    game->set_energy(400);
    tap();
    ASSERT_TRUE(meter().isRefillArmed());
    post(GameEvents::EVENT_SHOW_PLAYER_AND_ROUND);
    EXPECT_FALSE(meter().isRefillArmed());
    // The bar is hidden at once by the event and then fades in. The old message is hidden too but
    // must not return with the bar.
    EXPECT_EQ(meter().bar()->getOpacity(), 0);
    EXPECT_EQ(meter().messageLabel()->getOpacity(), 0);
    run(1.35);
    EXPECT_EQ(meter().bar()->getOpacity(), 255);
    EXPECT_EQ(meter().caption()->getOpacity(), 255);
    EXPECT_EQ(meter().fill()->getOpacity(), 255);
    EXPECT_EQ(meter().messageLabel()->getOpacity(), 0);
}
