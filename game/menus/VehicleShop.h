// The garage's economy: which vehicles the player owns, what the others cost,
// and the upgrade steps of each owned vehicle with their prices. Every rule
// reads and writes the progress store directly, and a refused purchase
// stores nothing.
#pragma once

#include <array>

#include "game/state/PrefKeys.h"

namespace engine {
class PrefStore;
}

namespace bendway::shop {

inline constexpr int VEHICLE_COUNT = 8;
// The first vehicle is the player's from a fresh install.
inline constexpr std::array<int, VEHICLE_COUNT> VEHICLE_PRICES{0,    800,  1600, 2800,
                                                               4500, 6500, 9000, 12000};
inline constexpr int UPGRADE_STEPS = 5;

enum class Stat { Speed, Handling, Brake };

// A stat's stored key prefix and its values: the stock value the race reads
// when nothing is stored, and what one step adds.
struct StatRule {
    const char* key;
    int stock;
    int step;
    // The value once every step is bought.
    constexpr int top() const { return stock + UPGRADE_STEPS * step; }
};
// The stock values are the ones the race reads when nothing is stored.
inline constexpr std::array<StatRule, 3> STAT_RULES{{
    {keys::SPEED_PERCENT, 35, 3},
    {keys::HANDLING_PERCENT, 35, 3},
    {keys::BRAKE_PERCENT, 20, 2},
}};
const StatRule& rule(Stat stat);

enum class Outcome { Done, NotEnoughCoins, AlreadyOwned, NotOwned, Capped };

bool owned(const engine::PrefStore& prefs, int car);
int coins(const engine::PrefStore& prefs);
// Steps bought so far, 0 to UPGRADE_STEPS.
int steps(const engine::PrefStore& prefs, int car, Stat stat);
int statValue(const engine::PrefStore& prefs, int car, Stat stat);
// Price of step `step` (1 to UPGRADE_STEPS) of a car: later steps and
// dearer cars cost more.
int upgradeCost(int car, int step);
// The price of the next step, 0 once capped.
int nextUpgradeCost(const engine::PrefStore& prefs, int car, Stat stat);

Outcome buy(engine::PrefStore& prefs, int car);
Outcome upgrade(engine::PrefStore& prefs, int car, Stat stat);
// A vehicle won by watching a video.
void grant(engine::PrefStore& prefs, int car);

}  // namespace bendway::shop
