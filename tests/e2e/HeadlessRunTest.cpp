/*
 * Starts the binary without a window and judges it by its exit status, its standard error and the
 * JSON report that "--report -" prints to standard output. Since each check starts a new process,
 * what is tested is the whole path from a command line option through the stored settings to the
 * scene that reads them. Tables of option lists drive most of the checks, with one run per row.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/RunBinary.h"

using testsupport::runBinary;

TEST(HeadlessRun, DemoReportCountsFramesAndIsDeterministic) {
    std::vector<std::string> args = {"--headless", "--scene", "Demo", "--frames", "600", "--seed", "1", "--report", "-"};
    auto first = runBinary(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto report = nlohmann::json::parse(first.out);
    EXPECT_EQ(report["frames"], 600);
    EXPECT_EQ(report["scene"], "Demo");
    EXPECT_EQ(report["demo"]["pulses"], 19);  // every 0.5 s over 10 s, the first half second pending
    auto second = runBinary(args);
    EXPECT_EQ(first.out, second.out);
    // Index 6 is the value after --seed, so an argument added ahead of it in the list means
    // changing this index. A different seed must change the report, or the equality above would
    // also hold for a run that ignores its seed.
    args[6] = "2";
    EXPECT_NE(runBinary(args).out, first.out);
}

TEST(HeadlessRun, SettingsReachTheProgressStoreAndTheReport) {
    auto r = runBinary({"--headless", "--scene", "Demo", "--frames", "1", "--set-int", "GameType=3",
                        "--set-float", "Volume=0.5", "--set-string", "PlayerName=Ana Q", "--report", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto prefs = nlohmann::json::parse(r.out)["prefs"];
    EXPECT_EQ(prefs["GameType"], 3);
    EXPECT_EQ(prefs["Volume"], 0.5);
    EXPECT_EQ(prefs["PlayerName"], "Ana Q");
}

TEST(HeadlessRun, BadCommandLinesExitWithUsage) {
    // Each row must be refused with status 2 and the usage text. The last two show options refused
    // in a headless run, although --frames is given and valid.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--headless", "--frames", "0"},
        {"--headless"},
        {"--headless", "--frames", "5", "--set-int", "Level"},
        {"--headless", "--frames", "5", "--set-int", "Level=abc"},
        {"--size", "12x"},
        {"--phone", "--dev"},
        {"--level-map", "cards"},
        {"--headless", "--frames", "5", "--frame-stats", "-"},
        {"--headless", "--frames", "5", "--unpaced"},
    };
    for (auto& args : cases) {
        auto r = runBinary(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.err.find("Usage: bendway"), std::string::npos) << r.err;
    }
    // A well-formed command line with an unknown scene also gives status 2, but here the message
    // must quote the name.
    auto unknown = runBinary({"--headless", "--scene", "Nowhere", "--frames", "5"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("\"Nowhere\""), std::string::npos);
}

TEST(HeadlessRun, HelpListsTheOptions) {
    auto r = runBinary({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* opt : {"--headless", "--scene", "--frames", "--seed", "--set-int", "--report",
                            "--autopilot", "--delete-prefs", "--unlock-all-cars",
                            "--unlock-all-levels", "--unlock-modes", "--level-map", "--record",
                            "--replay", "--frame-stats", "--unpaced"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

// The main menu's developer switches, through a plain headless run of the first scene.
TEST(HeadlessRun, DeveloperSwitchesReachTheMainMenu) {
    // The marker for an absent key is -9 and not -1, because -1 is itself a stored value, as in
    // the LevelRank_2 row.
    struct Case {
        std::vector<std::string> options;
        const char* key;
        int expected;  // -9: not stored
    };
    // Rows with no options give the state that the switches change: LevelMapForm is absent by
    // default, 1 for carousel and 0 for list. --delete-prefs also drops a value set on the same
    // command line, so TotalCoins=40 ends as not stored. --phone keeps --unlock-modes from storing
    // its flag.
    const std::vector<Case> cases = {
        {{}, "LevelRank_2", -1},
        {{}, "VehicleStatus1", -9},
        {{"--set-int", "TotalCoins=40"}, "TotalCoins", 40},
        {{"--set-int", "TotalCoins=40", "--delete-prefs"}, "TotalCoins", -9},
        {{"--unlock-all-cars"}, "VehicleStatus8", 1},
        {{"--unlock-all-levels"}, "CheckpointLevelRank29", 0},
        {{"--unlock-all-levels"}, "LevelRank_30", -1},
        {{"--unlock-modes"}, "PlayShootingMode", 1},
        {{"--unlock-modes", "--phone"}, "PlayShootingMode", -9},
        {{}, "LevelMapForm", -9},
        {{"--level-map", "carousel"}, "LevelMapForm", 1},
        {{"--level-map", "list"}, "LevelMapForm", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "3", "--report", "-"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        auto r = runBinary(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto report = nlohmann::json::parse(r.out);
        EXPECT_EQ(report["scene"], "MainMenu");
        EXPECT_EQ(report["prefs"].value(c.key, -9), c.expected) << c.key << " " << args.back();
    }
    auto open = nlohmann::json::parse(runBinary({"--headless", "--frames", "3", "--report", "-",
                                                 "--unlock-modes"}).out)["mainMenu"]["modes"];
    // The count is asserted first, since the loop below would pass on an empty list. Game type 0
    // stays unavailable even with the modes unlocked.
    ASSERT_EQ(open.size(), 6u);
    for (auto& mode : open)
        EXPECT_EQ(mode["state"], mode["gameType"] == 0 ? "unavailable" : "open") << mode["title"];
}

// The stored form picks the level map: the carousel's report section shows
// only in carousel form.
TEST(HeadlessRun, LevelMapOptionPicksTheCarousel) {
    for (bool carousel : {true, false}) {
        auto r = runBinary({"--headless", "--scene", "LevelSelection", "--frames", "3", "--set-int",
                            "GameType=1", "--level-map", carousel ? "carousel" : "list",
                            "--report", "-"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto report = nlohmann::json::parse(r.out);
        // A missing section counts as false on both of these lines: operator[] on a non-const json
        // object adds a null for an absent key, and contains on null is false.
        EXPECT_EQ(report.contains("carousel") && report["carousel"].contains("form"), carousel);
        EXPECT_EQ(report["levelMap"].contains("levels"), !carousel);
        if (carousel) {
            EXPECT_EQ(report["carousel"]["cards"].size(), 30u);
        }
    }
}
