#include "core/EconomyRules.h"

#include <algorithm>

namespace {
constexpr float kStartEnergyPercent = 10;
// Below this energy a refill costs the full price.
constexpr int kRefillFloor = EconomyRules::kFullEnergy / 10;
} // namespace

int EconomyRules::addAmount(int amount, long long delta) {
    return static_cast<int>(std::clamp<long long>(amount + delta, 0, kMaxAmount));
}

bool EconomyRules::canStart(int energy) {
    return !(static_cast<float>(energy) / kFullEnergy * 100 < kStartEnergyPercent);
}

int EconomyRules::refillPrice(int energy) {
    // Single precision throughout: the price steps fall exactly on multiples of 180 energy.
    const float missing = static_cast<float>(kFullEnergy - std::max(energy, kRefillFloor));
    return static_cast<int>(missing / 3600.0f * 20.0f);
}

int EconomyRules::shareReward(float distance) {
    if (distance > 250) {
        return 100;
    }
    if (distance > 240) {
        return 50;
    }
    if (distance > 230) {
        return 20;
    }
    if (distance > 200) {
        return 10;
    }
    if (distance > 150) {
        return 5;
    }
    if (distance > 100) {
        return 3;
    }
    return 1;
}
