/*
 * Checks that values planted in a preference store come back within their limits through the
 * keys:: read functions, and that addToCounter stops at the top. A table pairs a store step with a
 * read step and the expected number; for each row a fresh in-memory store is written, read once
 * and compared. Ints, floats and string lengths all become double so that one loop can compare
 * them. After the table, two reads that misuse a key must throw instead of falling back.
 */
#include "game/state/StoredValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/input/Key.h"
#include "engine/input/PadButton.h"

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
    // Builds a reader to run later. It captures by value because the returned lambda outlives this
    // call; key remains a pointer, which holds because the rows pass string literals.
    auto readInt = [](const char* key, int fallback) {
        return [=](const PrefStore& p) { return double(keys::readInt(p, key, fallback)); };
    };
    // Writes through PrefStore itself, not through keys::, so the limits under test are those of
    // the read.
    auto setInt = [](const char* key, int v) { return [=](PrefStore& p) { p.setInt(key, v); }; };
    auto readFloat = [](const char* key, float fallback) {
        return [=](const PrefStore& p) { return double(keys::readFloat(p, key, fallback)); };
    };
    auto setFloat = [](const char* key, float v) {
        return [=](PrefStore& p) { p.setFloat(key, v); };
    };
    const int upKey = int(engine::Key::Up), startButton = int(engine::PadButton::Start);
    // SpeedPercent1 at INT_MIN reads as the 35 passed in, while SpeedPercent3 at INT_MAX is pulled
    // down to 50. SelectedLevel is clamped at both ends, 99 to 30 and -7 to 0. A FrameCap of 45
    // falls back to 60, although 120 and 0 pass.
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
        {"volume over full", setInt("MusicVolume", 250), readInt("MusicVolume", 100), 100},
        {"negative volume", setInt("MasterVolume", -5), readInt("MasterVolume", 100), 0},
        {"frame cap not offered", setInt("FrameCap", 45), readInt("FrameCap", 60), 60},
        {"frame cap offered", setInt("FrameCap", 120), readInt("FrameCap", 60), 120},
        {"no frame cap", setInt("FrameCap", 0), readInt("FrameCap", 60), 0},
        {"key past the last", setInt("ControlKey_Throttle", engine::KEY_COUNT),
         readInt("ControlKey_Throttle", upKey), upKey},
        {"key of none", setInt("ControlKey_Throttle", 0), readInt("ControlKey_Throttle", upKey),
         upKey},
        {"negative pad button", setInt("ControlPad_Pause", -1),
         readInt("ControlPad_Pause", startButton), startButton},
        {"window too narrow", setInt("WindowWidth", 100), readInt("WindowWidth", 1280), 1280},
        {"dead zone past its slider", setFloat("StickDeadZone", 9),
         readFloat("StickDeadZone", 0.2f), 0.5f},
        {"NaN sensitivity", setFloat("SteeringSensitivity", std::nanf("")),
         readFloat("SteeringSensitivity", 1), 1},
        {"negative leaderboard time", setInt("LeaderboardValue101_1", -3),
         readInt("LeaderboardValue101_1", 0), 0},
        {"leaderboard flag past the last", setInt("LeaderboardFlag300_2", 17),
         readInt("LeaderboardFlag300_2", 0), 0},
        {"over-long leaderboard name",
         [](PrefStore& p) { p.setString("LeaderboardName101_1", std::string(65, 'n')); },
         [](const PrefStore& p) {
             // No fallback is passed, so a refused name has length 0. An over-long name is dropped
             // whole, not cut to fit.
             return double(keys::readString(p, "LeaderboardName101_1").size());
         },
         0},
        {"takedowns added at the top",
         [](PrefStore& p) {
             p.setInt("TotalChasedByPolice", INT_MAX);
             keys::addToCounter(p, "TotalChasedByPolice", 3);
         },
         readInt("TotalChasedByPolice", 0), INT_MAX},
        {"coins added past the top",
         [](PrefStore& p) {
             // Just 10 more fit, so 490 of the 500 are lost. A sum that wrapped to a negative
             // number would read back as 0, as the negative coins row shows.
             p.setInt("TotalCoins", INT_MAX - 10);
             keys::addToCounter(p, "TotalCoins", 500);
         },
         readInt("TotalCoins", 0), INT_MAX},
    };
    for (const Case& c : cases) {
        // Several rows write TotalCoins or BestTime_1; a store of its own keeps one row's value
        // out of the next.
        auto prefs = PrefStore::inMemory();
        c.store(*prefs);
        EXPECT_EQ(c.read(*prefs), c.expected) << c.what;
    }
    auto prefs = PrefStore::inMemory();
    // An unknown key, or a float read of the int key TotalCoins, throws. A stored value of the
    // wrong type does not: the text "12" above reads as the fallback.
    EXPECT_THROW(keys::readInt(*prefs, "NoSuchKey"), std::logic_error);
    EXPECT_THROW(keys::readFloat(*prefs, "TotalCoins"), std::logic_error);
}
