#include "game/state/StoredValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

using namespace bendway;
using engine::PrefStore;

// Each stored value is read within its range: the key's default or clamped,
// as the table says, and the counters the game adds to stop at the top.
TEST(StoredValues, OutOfRangeValuesReadAsDefaultOrClamped) {
    struct Case {
        const char* what;
        std::function<void(PrefStore&)> store;
        std::function<double(const PrefStore&)> read;
        double expected;
    };
    auto readInt = [](const char* key, int fallback) {
        return [=](const PrefStore& p) { return double(keys::readInt(p, key, fallback)); };
    };
    auto setInt = [](const char* key, int v) { return [=](PrefStore& p) { p.setInt(key, v); }; };
    const Case cases[] = {
        {"flag at the minimum", setInt("SelectedFlag", INT_MIN), readInt("SelectedFlag", 0), 0},
        {"speed at the minimum", setInt("SpeedPercent1", INT_MIN), readInt("SpeedPercent1", 35),
         35},
        {"speed at the maximum", setInt("SpeedPercent3", INT_MAX), readInt("SpeedPercent3", 35),
         50},
        {"speed bought to the top", setInt("SpeedPercent3", 50), readInt("SpeedPercent3", 35), 50},
        {"brake below stock", setInt("BrakePercent1", INT_MIN), readInt("BrakePercent1", 20), 20},
        {"handling of three", setInt("HandlingPercent1", 3), readInt("HandlingPercent1", 35), 35},
        {"level past the last", setInt("SelectedLevel", 99), readInt("SelectedLevel", 1), 30},
        {"negative level", setInt("SelectedLevel", -7), readInt("SelectedLevel", 1), 0},
        {"unknown game type", setInt("GameType", 6), readInt("GameType", 0), 0},
        {"negative coins", setInt("TotalCoins", -1), readInt("TotalCoins", 0), 0},
        {"rank past the podium", setInt("HPLevelRank4", 9), readInt("HPLevelRank4", 0), 0},
        {"int stored as text", [](PrefStore& p) { p.setString("TotalCoins", "12"); },
         readInt("TotalCoins", 0), 0},
        {"NaN best time", [](PrefStore& p) { p.setFloat("BestTime_1", std::nanf("")); },
         [](const PrefStore& p) { return double(keys::readFloat(p, "BestTime_1", 0)); }, 0},
        {"negative best time", [](PrefStore& p) { p.setFloat("BestTime_1", -3); },
         [](const PrefStore& p) { return double(keys::readFloat(p, "BestTime_1", 0)); }, 0},
        {"over-long name", [](PrefStore& p) { p.setString("PlayerName", std::string(65, 'n')); },
         [](const PrefStore& p) { return double(keys::readString(p, "PlayerName", "You").size()); },
         3},
        {"takedowns added at the top",
         [](PrefStore& p) {
             p.setInt("TotalChasedByPolice", INT_MAX);
             keys::addToCounter(p, "TotalChasedByPolice", 3);
         },
         readInt("TotalChasedByPolice", 0), INT_MAX},
        {"coins added past the top",
         [](PrefStore& p) {
             p.setInt("TotalCoins", INT_MAX - 10);
             keys::addToCounter(p, "TotalCoins", 500);
         },
         readInt("TotalCoins", 0), INT_MAX},
    };
    for (const Case& c : cases) {
        auto prefs = PrefStore::inMemory();
        c.store(*prefs);
        EXPECT_EQ(c.read(*prefs), c.expected) << c.what;
    }
    auto prefs = PrefStore::inMemory();
    EXPECT_THROW(keys::readInt(*prefs, "NoSuchKey"), std::logic_error);
    EXPECT_THROW(keys::readFloat(*prefs, "TotalCoins"), std::logic_error);
}
