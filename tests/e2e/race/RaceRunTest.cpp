// Headless races of the real binary driven by the autopilot: the acceptance
// race, every level to its end, every game type and bad stored values.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/RunBinary.h"

using nlohmann::json;
using testsupport::runBinary;

using testsupport::raceArgs;

namespace {

// A theme's road: three segments of 400.
constexpr int CYCLE = 3 * 400;
// Starting fuel over fuel used per unit driven.
constexpr double FUEL_RANGE = 105 / 0.01;
constexpr int LEVELS = 30;
// Half the road's width between its edge lines.
constexpr double DRIVABLE = 9;

json levels() {
    auto root =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    std::ifstream in(root / "data" / "levels.json");
    return json::parse(in)["levels"];
}

int expectedLapLength(int trackLength) {
    trackLength = std::max(trackLength, 4000);
    int q = trackLength / CYCLE + (trackLength % CYCLE > CYCLE / 2 ? 1 : 0);
    return CYCLE * q;
}

json report(const testsupport::RunResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    if (r.exitCode != 0) return json::object();
    return json::parse(r.out);
}

TEST(RaceRun, AutopilotFinishesTheFirstLapRace) {
    json r = report(runBinary(raceArgs(1, 1, 6000)));
    ASSERT_TRUE(r.contains("race"));
    const json& race = r["race"];
    const json& player = r["player"];
    EXPECT_EQ(player["reached"], 1);
    EXPECT_EQ(race["raceStatus"], 2);
    EXPECT_EQ(race["lapLength"], expectedLapLength(levels()[0]["trackLength"]));
    EXPECT_EQ(race["totalLaps"], levels()[0]["laps"]);
    EXPECT_GT(player["timeTaken"].get<double>(), 0);
    EXPECT_LT(std::abs(player["x"].get<double>()), DRIVABLE) << "the autopilot keeps to the road";
    EXPECT_EQ(r["cars"].size(), 15u);
    for (const json& car : r["cars"]) {
        EXPECT_TRUE(car["distance"].is_number());
        EXPECT_FALSE(car["name"].get<std::string>().empty());
    }
}

// Fuel lasts FUEL_RANGE units without pick-ups; a level whose laps need
// no more finishes, a longer one finishes on the fuel it picks up or runs
// dry. Each run lasts about as long as its laps take.
class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, Ends) {
    int level = GetParam();
    const json d = levels()[size_t(level - 1)];
    int needed =
        expectedLapLength(d["trackLength"]) * d["laps"].get<int>() + 45;  // grid behind the arch
    // The autopilot's slowest pace over a whole race, units per step, and the start.
    int frames = int(needed / 1.5) + 600;
    json r = report(runBinary(raceArgs(1, level, frames)));
    ASSERT_TRUE(r.contains("race"));
    EXPECT_EQ(r["race"]["lapLength"], expectedLapLength(d["trackLength"]));
    EXPECT_EQ(r["race"]["raceStatus"], 2);
    int reached = r["player"]["reached"];
    if (needed < FUEL_RANGE)
        EXPECT_EQ(reached, 1);
    else
        EXPECT_TRUE(reached == 1 || reached == 2) << reached;
    EXPECT_LT(std::abs(r["player"]["x"].get<double>()), DRIVABLE);
}

INSTANTIATE_TEST_SUITE_P(RaceRun, EveryLevel, ::testing::Range(1, LEVELS + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(RaceRun, EveryGameTypeStarts) {
    for (int type = 1; type <= 5; ++type) {
        json r = report(runBinary(raceArgs(type, 4, 900)));
        ASSERT_TRUE(r.contains("race")) << "type " << type;
        EXPECT_EQ(r["race"]["gameType"], type);
        EXPECT_EQ(r["race"]["currentLevel"], 4);
        EXPECT_GT(r["race"]["lapLength"].get<int>(), 0) << "type " << type;
        EXPECT_GT(r["player"]["distance"].get<double>(), 0) << "type " << type;
    }
}

TEST(RaceRun, BadStoredValuesDoNotCrash) {
    struct Case {
        std::string key;
        int value;
        int level;  // the level played, 0 when any
    };
    const std::vector<Case> cases = {{"SelectedLevel", 0, 1},  {"SelectedLevel", 31, 0},
                                     {"SelectedLevel", -5, 1}, {"GameType", 0, 0},
                                     {"GameType", 9, 0},       {"SelectedCar", 99, 0},
                                     {"PlayerTexture", 50, 0}};
    for (const Case& c : cases) {
        std::string setting = c.key + "=" + std::to_string(c.value);
        json r = report(runBinary(raceArgs(1, 1, 400, {"--set-int", setting})));
        ASSERT_TRUE(r.contains("race")) << setting;
        if (c.level) {
            EXPECT_EQ(r["race"]["currentLevel"], c.level) << setting;
        }
        EXPECT_GE(r["race"]["currentLevel"].get<int>(), 1) << setting;
        EXPECT_LE(r["race"]["currentLevel"].get<int>(), LEVELS) << setting;
    }
}

}  // namespace
