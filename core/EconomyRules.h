#pragma once

// The fixed rules of the economy: how much energy a start needs, what a full refill costs and what
// sharing a jump pays. The game manager applies them to the player's energy and money.
class EconomyRules {
public:
    static constexpr int kFullEnergy = 4000;
    /// What every started jump costs, once.
    static constexpr long kJumpEnergy = 200;
    /// Experience and money stop here: far above any real progress, with room below the int limit.
    static constexpr int kMaxAmount = 2'000'000'000;

    /// `amount` + `delta` (experience or money) held within 0 and kMaxAmount, without wrapping.
    static int addAmount(int amount, long long delta);

    /// Whether a jump may start with that energy: at least 10 % of full energy (400).
    static bool canStart(int energy);
    /// Money for a full refill: 20 at 400 energy or less, one coin less for every further 180.
    static int refillPrice(int energy);
    /// Money for sharing a jump of that distance (negative for a fall): 1 up to 100 m, 100 beyond 250.
    static int shareReward(float distance);
};
