/*
 * Pins the wait, refill and sharing texts of a build without the Java side, by running a table of
 * energy values through the wait calculation and through the two messages that print its result.
 */
#include "platform/PlatformTexts.h"

#include <gtest/gtest.h>

// Without the phone's Java side the texts promise only what this machine does.
TEST(PlatformTexts, DesktopTextsNameTheWaitAndNoShop) {
    struct Case {
        int energy;
        int seconds;
        const char* energyText;
        const char* refillText;
    };
    // The wait is 400 minus the energy, with negative energy counted as 0: 339 leaves 61 seconds,
    // printed as 1:01 with the seconds padded to two digits, and -50 waits as long as 0.
    const Case cases[] = {
        {0, 400, " NOT ENOUGH ENERGY. NEXT JUMP IN 6:40\nOR TAP THE ENERGY BAR TO REFILL.",
         "NOT ENOUGH © TO REFILL.\nNEXT JUMP IN 6:40."},
        {339, 61, " NOT ENOUGH ENERGY. NEXT JUMP IN 1:01\nOR TAP THE ENERGY BAR TO REFILL.",
         "NOT ENOUGH © TO REFILL.\nNEXT JUMP IN 1:01."},
        {399, 1, " NOT ENOUGH ENERGY. NEXT JUMP IN 0:01\nOR TAP THE ENERGY BAR TO REFILL.",
         "NOT ENOUGH © TO REFILL.\nNEXT JUMP IN 0:01."},
        {400, 0, " NOT ENOUGH ENERGY. NEXT JUMP IN 0:00\nOR TAP THE ENERGY BAR TO REFILL.",
         "NOT ENOUGH © TO REFILL.\nNEXT JUMP IN 0:00."},
        {-50, 400, " NOT ENOUGH ENERGY. NEXT JUMP IN 6:40\nOR TAP THE ENERGY BAR TO REFILL.",
         "NOT ENOUGH © TO REFILL.\nNEXT JUMP IN 6:40."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        EXPECT_EQ(PlatformTexts::secondsUntilStart(c.energy), c.seconds);
        EXPECT_EQ(PlatformTexts::notEnoughEnergy(c.energy), c.energyText);
        EXPECT_EQ(PlatformTexts::refillTooDear(c.energy), c.refillText);
    }
    // The caption is the same for these three rewards, so it names no amount.
    for (int reward : {0, 1, 100}) {
        EXPECT_EQ(PlatformTexts::shareCaption(reward), "SAVE\nTHE CARD");
    }
    EXPECT_EQ(PlatformTexts::notEnoughMoney().find("SHOP"), std::string::npos);
}
