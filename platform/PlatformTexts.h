#pragma once
#include <string>

// Texts that promise what only a phone's services and shop do. Where the phone's Java side is
// switched on they are the phone's; elsewhere they say what the game does on this machine: the
// share button saves the card and pays nothing, energy comes back with time, money comes from
// experience in one-player games.
class PlatformTexts {
public:
    /// The caption beside the share button, for the reward sharing would pay.
    static std::string shareCaption(int reward);
    /// The HUD's message when a start is refused for want of energy.
    static std::string notEnoughEnergy(int energy);
    /// The energy bar's message when a refill costs more money than the player has.
    static std::string refillTooDear(int energy);
    /// The wardrobe's message when an item costs more money than the player has.
    static std::string notEnoughMoney();
    /// Seconds of regeneration until `energy` allows a start (0 if it does already).
    static int secondsUntilStart(int energy);
    /// Whether the phone's Java side, with its services, is there.
    static bool onPhone();

private:
    static std::string wait(int energy);
};
