/*
 * Applies the prices and upgrade rules directly to the progress store, keeping no state of its
 * own. Upgrade progress is worked out from the stored stat value, so there is no separate step
 * count to keep in line. buy() and upgrade() make every check before their first write. Car
 * numbers count from 1.
 */
#include "game/menus/VehicleShop.h"

#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace bendway::shop {

namespace {

constexpr int STEP_BASE_COST = 150;

}  // namespace

const StatRule& rule(Stat stat) {
    return STAT_RULES[size_t(stat)];
}

bool owned(const engine::PrefStore& prefs, int car) {
    // Car 1 needs no stored entry, so it is owned even in an empty store.
    return car == 1 || keys::readInt(prefs, keys::numbered(keys::VEHICLE_STATUS, car)) == 1;
}

int coins(const engine::PrefStore& prefs) {
    return keys::readInt(prefs, keys::TOTAL_COINS);
}

int statValue(const engine::PrefStore& prefs, int car, Stat stat) {
    const StatRule& r = rule(stat);
    return keys::readInt(prefs, keys::numbered(r.key, car), r.stock);
}

int steps(const engine::PrefStore& prefs, int car, Stat stat) {
    const StatRule& r = rule(stat);
    // A stored speed of 41 gives (41 - 35) / 3 = 2 steps. Division drops remainders, and the clamp
    // covers values outside the rule's range.
    int bought = (statValue(prefs, car, stat) - r.stock) / r.step;
    return bought < 0 ? 0 : bought > UPGRADE_STEPS ? UPGRADE_STEPS : bought;
}

int upgradeCost(int car, int step) {
    // Multiplying before dividing loses less to rounding: car 2, step 1 costs 150 * 1 * 5 / 4 =
    // 187.
    return STEP_BASE_COST * step * (car + 3) / 4;
}

int nextUpgradeCost(const engine::PrefStore& prefs, int car, Stat stat) {
    int done = steps(prefs, car, stat);
    return done >= UPGRADE_STEPS ? 0 : upgradeCost(car, done + 1);
}

Outcome buy(engine::PrefStore& prefs, int car) {
    if (owned(prefs, car)) return Outcome::AlreadyOwned;
    int price = VEHICLE_PRICES[size_t(car - 1)];
    int balance = coins(prefs);
    if (balance < price) return Outcome::NotEnoughCoins;
    prefs.setInt(keys::TOTAL_COINS, balance - price);
    grant(prefs, car);
    return Outcome::Done;
}

Outcome upgrade(engine::PrefStore& prefs, int car, Stat stat) {
    if (!owned(prefs, car)) return Outcome::NotOwned;
    int done = steps(prefs, car, stat);
    if (done >= UPGRADE_STEPS) return Outcome::Capped;
    int price = upgradeCost(car, done + 1);
    int balance = coins(prefs);
    if (balance < price) return Outcome::NotEnoughCoins;
    prefs.setInt(keys::TOTAL_COINS, balance - price);
    const StatRule& r = rule(stat);
    // Rebuilt from stock, so an uneven value returns to a whole step: speed 40 counts as one step
    // and becomes 41.
    prefs.setInt(keys::numbered(r.key, car), r.stock + (done + 1) * r.step);
    return Outcome::Done;
}

void grant(engine::PrefStore& prefs, int car) {
    prefs.setInt(keys::numbered(keys::VEHICLE_STATUS, car), 1);
}

}  // namespace bendway::shop
