// Hostile stored values: the progress store is outside data (edited by hand,
// left by another version, damaged), so no value in it may crash a run, make
// it undefined, or make it cost more than a normal run of the same steps.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RunBinary.h"

using nlohmann::json;
using testsupport::Binary;
using testsupport::RunResult;

namespace {

// The headless run of game type `type` on level 1 with `stored` options
// applied after its own choice of mode and level.
std::vector<std::string> hostileRace(int type, int frames, const std::vector<std::string>& stored,
                                     const char* scene = "GamePlay") {
    std::vector<std::string> a = {"--headless",
                                  "--scene",
                                  scene,
                                  "--set-int",
                                  "GameType=" + std::to_string(type),
                                  "--set-int",
                                  "SelectedLevel=1",
                                  "--autopilot",
                                  "--frames",
                                  std::to_string(frames),
                                  "--seed",
                                  "1",
                                  "--report",
                                  "-"};
    a.insert(a.end(), stored.begin(), stored.end());
    return a;
}

// The run's report; a failure recorded when it does not end cleanly.
json reportOf(const RunResult& r, const std::string& what) {
    EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err.substr(0, 3000);
    json report = json::parse(r.out, nullptr, false);
    EXPECT_FALSE(report.is_discarded()) << what << ": the report is not JSON";
    return report.is_discarded() ? json::object() : report;
}

// Each finding that was: the value, the mode and what must hold of the report.
struct Finding {
    const char* name;
    int gameType;
    int frames;
    std::vector<std::string> stored;
    const char* scene;
    std::function<void(const json&)> check;
};

void PrintTo(const Finding& f, std::ostream* os) {
    *os << f.name;
}

class Findings : public ::testing::TestWithParam<Finding> {};

// Run sanitized: several of these were undefined behaviour that only the
// checks see.
TEST_P(Findings, EndCleanlyWithinTheirRanges) {
    const Finding& f = GetParam();
    RunResult r = testsupport::runBinary(hostileRace(f.gameType, f.frames, f.stored, f.scene),
                                         Binary::Sanitized);
    json report = reportOf(r, f.name);
    if (r.exitCode == 0 && f.check && !report.empty()) f.check(report);
}

constexpr float SPEED_TOP = 50 / 17.5f, SPEED_STOCK = 35 / 17.5f;

const Finding FINDINGS[] = {
    {"SelectedFlagMinimum", 1, 30, {"--set-int", "SelectedFlag=-2147483648"}, "LevelReview", {}},
    {"SelectedFlagMinimumInTheShootingDraw",
     5,
     30,
     {"--set-int", "SelectedFlag=-2147483648"},
     "GamePlay",
     {}},
    {"TotalChasedByPoliceSaturates",
     3,
     3000,
     {"--set-int", "TotalChasedByPolice=2147483647"},
     "GamePlay",
     [](const json& r) {
         EXPECT_EQ(r["race"]["raceStatus"], 2);
         EXPECT_EQ(r["prefs"]["TotalChasedByPolice"], INT_MAX);
     }},
    {"SpeedMinimumIsTheStockSpeed",
     1,
     600,
     {"--set-int", "SpeedPercent1=-2147483648"},
     "GamePlay",
     [](const json& r) { EXPECT_FLOAT_EQ(r["player"]["maxSpeed"].get<float>(), SPEED_STOCK); }},
    {"SpeedMaximumIsTheGaragesTop",
     1,
     600,
     {"--set-int", "SpeedPercent1=2147483647"},
     "GamePlay",
     [](const json& r) {
         EXPECT_FLOAT_EQ(r["player"]["maxSpeed"].get<float>(), SPEED_TOP);
         EXPECT_EQ(r["race"]["raceStatus"], 1) << "a two-lap race is not over in 600 steps";
     }},
    {"BrakeMinimumIsTheStockBrake",
     1,
     600,
     {"--set-int", "BrakePercent1=-2147483648"},
     "GamePlay",
     [](const json& r) {
         EXPECT_FLOAT_EQ(r["race"]["brakeMultiplier"].get<float>(), 20 / 13.33f);
     }},
    {"HandlingMinimumKeepsTheCarOnTheRoad",
     1,
     600,
     {"--set-int", "HandlingPercent1=-2147483648"},
     "GamePlay",
     [](const json& r) {
         EXPECT_FLOAT_EQ(r["race"]["handlingMultiplier"].get<float>(), 35 / 20.0f);
         EXPECT_LT(std::abs(r["player"]["x"].get<float>()), 20.0f);
     }},
    {"HandlingOfThreeIsTheStockHandling",
     1,
     600,
     {"--set-int", "HandlingPercent1=3"},
     "GamePlay",
     [](const json& r) {
         EXPECT_FLOAT_EQ(r["race"]["handlingMultiplier"].get<float>(), 35 / 20.0f);
     }},
    {"InvalidUtf8NameReportsAsJson",
     1,
     60,
     {"--set-string", "PlayerName=\xff\xfe\xc0 x"},
     "GamePlay",
     [](const json& r) {
         EXPECT_EQ(r["player"]["name"], "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD x");
     }},
};

INSTANTIATE_TEST_SUITE_P(HostileStore, Findings, ::testing::ValuesIn(FINDINGS),
                         [](const auto& info) { return std::string(info.param.name); });

// Every key the game reads, a level or car number for the numbered ones.
const char* const INT_KEYS[] = {"HLLevelRank_",
                                "ControlsType",
                                "SelectedFlag",
                                "SelectedCar",
                                "PlayerTexture",
                                "SpeedPercent1",
                                "HandlingPercent1",
                                "BrakePercent1",
                                "VehicleStatus2",
                                "TotalCoins",
                                "ShootingBestScore",
                                "TotalChasedByPolice",
                                "FinalScore1",
                                "CheckpointFinalScore1",
                                "HpFinalScore1",
                                "ScFinalScore1",
                                "MaximumScore1",
                                "PlaySmashAndCrash",
                                "PlayPoliceCrash",
                                "PlayShootingMode",
                                "SmashAndCrashUnlockFlag",
                                "oneTimeFlag",
                                "FirstTimeFlag",
                                "LevelRank_1",
                                "LevelRank_2",
                                "CheckpointLevelRank2",
                                "HPLevelRank2",
                                "SCLevelRank2",
                                "LevelRank1",
                                "CardCheckpointLevelRank1",
                                "CardHPLevelRank1",
                                "CardSCLevelRank1",
                                "FreshLevelUnlocked",
                                "Option4",
                                "adsRemoved",
                                "LevelMapForm",
                                "MasterVolume",
                                "MusicVolume",
                                "EffectsVolume",
                                "SoundMuted",
                                "WindowWidth",
                                "WindowHeight",
                                "Fullscreen",
                                "Vsync",
                                "FrameCap",
                                "ControlKey_Throttle",
                                "ControlKey_Pause",
                                "ControlPad_Throttle",
                                "ControlPad_Pause",
                                "Rumble",
                                "LeaderboardValue101_1",
                                "LeaderboardFlag101_1",
                                "LeaderboardValue300_1",
                                "LeaderboardFlag300_1"};
const char* const FLOAT_KEYS[] = {"BestTime_1", "StickDeadZone", "SteeringSensitivity"};
const char* const STRING_KEYS[] = {"PlayerName", "SelectedPlayerNameIndexes",
                                   "LeaderboardName101_1", "LeaderboardName300_1"};

struct Kind {
    const char* name;
    std::string asInt, asFloat, asString;  // the value given to keys of each type
    bool swapTypes;                        // store ints as strings and the others as ints
};

const Kind KINDS[] = {
    {"OutOfRange", "31", "100000", std::string(200, 'n'), false},
    {"Negative", "-1", "-1", "-1;-1;", false},
    {"Minimum", "-2147483648", "-3.4e38", "", false},
    {"Huge", "2147483647", "inf", std::string(20000, '9'), false},
    {"WrongType", "x", "7", "7", true},
    {"Malformed", "1", "nan", "\xff;12;\xc3(;99;", false},
};

std::vector<std::string> allKeys(const Kind& k) {
    std::vector<std::string> a;
    auto add = [&](const char* option, const char* key, const std::string& value) {
        a.insert(a.end(), {option, std::string(key) + "=" + value});
    };
    for (const char* key : INT_KEYS) add(k.swapTypes ? "--set-string" : "--set-int", key, k.asInt);
    for (const char* key : FLOAT_KEYS)
        add(k.swapTypes ? "--set-int" : "--set-float", key, k.asFloat);
    for (const char* key : STRING_KEYS)
        add(k.swapTypes ? "--set-int" : "--set-string", key, k.asString);
    return a;
}

// The mode and level keys choose the race, so they get their own runs.
std::vector<std::vector<std::string>> choiceRows() {
    return {{"--set-int", "GameType=6"},       {"--set-int", "GameType=-2147483648"},
            {"--set-string", "GameType=lap"},  {"--set-int", "SelectedLevel=2147483647"},
            {"--set-int", "SelectedLevel=-7"}, {"--set-float", "SelectedLevel=nan"}};
}

constexpr int STEPS = 900;

class EveryKey : public ::testing::TestWithParam<int> {};

// The whole table over one game type: each kind of hostile value in every key
// at once, sanitized for a clean end, then released against a normal run of
// the same steps for time and memory.
TEST_P(EveryKey, HostileValuesEndCleanlyAtTheCostOfANormalRun) {
    const int type = GetParam();
    RunResult normal = testsupport::runBinary(hostileRace(type, STEPS, {}));
    reportOf(normal, "normal run");
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    for (const Kind& k : KINDS) rows.emplace_back(k.name, allKeys(k));
    for (auto& choice : choiceRows()) rows.emplace_back(choice[1], choice);
    for (auto& [name, stored] : rows) {
        SCOPED_TRACE(name);
        // The choice rows come after the run's own choice, so they win.
        auto args = hostileRace(type, STEPS, stored);
        reportOf(testsupport::runBinary(args, Binary::Sanitized), name + " sanitized");
        RunResult r = testsupport::runBinary(args);
        reportOf(r, name);
        EXPECT_LE(r.cpuSeconds, 2 * normal.cpuSeconds + 0.05) << "normal " << normal.cpuSeconds;
        EXPECT_LE(r.maxRssKb, 2 * normal.maxRssKb) << "normal " << normal.maxRssKb;
    }
}

INSTANTIATE_TEST_SUITE_P(HostileStore, EveryKey, ::testing::Range(1, 6),
                         [](const auto& info) { return "GameType" + std::to_string(info.param); });

// The menus read most of the keys: each kind in every key, on each screen.
class Menus : public ::testing::TestWithParam<const char*> {};

TEST_P(Menus, HostileValuesEndCleanly) {
    for (const Kind& k : KINDS)
        reportOf(
            testsupport::runBinary(hostileRace(1, 120, allKeys(k), GetParam()), Binary::Sanitized),
            std::string(GetParam()) + " " + k.name);
}

INSTANTIATE_TEST_SUITE_P(HostileStore, Menus,
                         ::testing::Values("MainMenu", "LevelSelection", "LevelReview",
                                           "VehicleSelection", "Help", "Settings", "Controls",
                                           "Leaderboard"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
