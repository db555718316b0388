/*
 * Chooses between phone and desktop wordings by asking JavaSide at each call, so a text built
 * before the bridge is switched on keeps its desktop wording. The desktop energy messages add a
 * countdown computed from the rules.
 */
#include "platform/PlatformTexts.h"

#include "core/EconomyRules.h"
#include "platform/JavaSide.h"

#include <algorithm>
#include <cstdio>

bool PlatformTexts::onPhone() {
    return JavaSide::isEnabled();
}

int PlatformTexts::secondsUntilStart(int energy) {
    // Energy comes back at one a second.
    int needed = std::max(energy, 0);
    // Tries each energy value upwards; the bound ends the search at full energy even if canStart
    // still refuses. Negative energy counts as 0, so -3 waits as long as 0.
    while (!EconomyRules::canStart(needed) && needed < EconomyRules::kFullEnergy) {
        ++needed;
    }
    return needed - std::max(energy, 0);
}

std::string PlatformTexts::wait(int energy) {
    const int seconds = secondsUntilStart(energy);
    char text[64];
    // 65 seconds reads "1:05".
    std::snprintf(text, sizeof text, "NEXT JUMP IN %d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string PlatformTexts::shareCaption(int reward) {
    if (!onPhone()) {
        return "SAVE\nTHE CARD";
    }
    char text[64];
    std::snprintf(text, sizeof text, "SHARE AND\nGAIN %i \xC2\xA9", reward);
    return text;
}

std::string PlatformTexts::notEnoughEnergy(int energy) {
    if (onPhone()) {
        return " NOT ENOUGH ENERGY. WAIT OR TAP ENERGY BAR TO REFILL.";
    }
    return " NOT ENOUGH ENERGY. " + wait(energy) + "\nOR TAP THE ENERGY BAR TO REFILL.";
}

std::string PlatformTexts::refillTooDear(int energy) {
    if (onPhone()) {
        return "NOT ENOUGH \xC2\xA9 TO REFILL.\nWAIT OR VISIT SHOP.";
    }
    return "NOT ENOUGH \xC2\xA9 TO REFILL.\n" + wait(energy) + ".";
}

std::string PlatformTexts::notEnoughMoney() {
    if (onPhone()) {
        return "NOT ENOUGH MONEY. EARN IT OR BUY IT IN SHOP.";
    }
    return "NOT ENOUGH MONEY. EARN IT WITH EXPERIENCE IN ONE-PLAYER GAMES.";
}
