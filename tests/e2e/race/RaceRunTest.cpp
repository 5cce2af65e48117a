// Headless races of the real binary driven by the autopilot: the acceptance
// race, every level to its end, every game type and bad stored values.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/RunBinary.h"

using nlohmann::json;
using testsupport::runBinary;

namespace {

// A theme's road: three segments of 400.
constexpr int CYCLE = 3 * 400;
// Starting fuel over fuel used per unit driven.
constexpr double FUEL_RANGE = 105 / 0.01;
constexpr int LEVELS = 30;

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

std::vector<std::string> raceArgs(int gameType, int level, int frames,
                                  std::vector<std::string> extra = {}) {
    std::vector<std::string> a = {"--headless",
                                  "--scene",
                                  "GamePlay",
                                  "--set-int",
                                  "GameType=" + std::to_string(gameType),
                                  "--set-int",
                                  "SelectedLevel=" + std::to_string(level),
                                  "--autopilot",
                                  "--frames",
                                  std::to_string(frames),
                                  "--seed",
                                  "1",
                                  "--report",
                                  "-"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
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
    EXPECT_LT(std::abs(player["x"].get<double>()), 3) << "the autopilot keeps to the road";
    EXPECT_EQ(r["cars"].size(), 15u);
    for (const json& car : r["cars"]) {
        EXPECT_TRUE(car["distance"].is_number());
        EXPECT_FALSE(car["name"].get<std::string>().empty());
    }
}

// Fuel lasts FUEL_RANGE units; a level whose laps need more ends out of fuel.
// A finished car keeps its last throttle and runs dry later too, so those
// levels are read soon after their finish.
TEST(RaceRun, EveryLevelEndsByFinishingOrRunningDry) {
    constexpr int FINISH_FRAMES = 6000, DRY_FRAMES = 7500;
    json data = levels();
    auto needed = [&](int i) {
        const json& d = data[size_t(i)];
        return expectedLapLength(d["trackLength"]) * d["laps"].get<int>() +
               45;  // grid behind the arch
    };
    unsigned parallel = std::clamp(std::thread::hardware_concurrency(), 1u, 10u);
    std::vector<std::future<testsupport::RunResult>> runs(LEVELS);
    for (int started = 0, done = 0; done < LEVELS; ++done) {
        for (; started < LEVELS && started < done + int(parallel); ++started)
            runs[size_t(started)] = std::async(std::launch::async, [started, &needed] {
                int frames = needed(started) < FUEL_RANGE ? FINISH_FRAMES : DRY_FRAMES;
                return runBinary(raceArgs(1, started + 1, frames));
            });
        int level = done + 1;
        json r = report(runs[size_t(done)].get());
        if (!r.contains("race")) continue;
        EXPECT_EQ(r["race"]["lapLength"], expectedLapLength(data[size_t(done)]["trackLength"]))
            << "level " << level;
        EXPECT_EQ(r["race"]["raceStatus"], 2) << "level " << level;
        EXPECT_EQ(r["player"]["reached"], needed(done) < FUEL_RANGE ? 1 : 2) << "level " << level;
        EXPECT_LT(std::abs(r["player"]["x"].get<double>()), 3) << "level " << level;
    }
}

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
