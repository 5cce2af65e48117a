// Headless races of the real binary at their start: the first police chase
// waits for its help panel, which the autopilot closes like a player; a
// fresh install with no mode chosen races laps under the player's default name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunBinary.h"

using nlohmann::json;
using testsupport::raceArgs;
using testsupport::runBinary;

namespace {

json report(const testsupport::RunResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    if (r.exitCode != 0) return json::object();
    return json::parse(r.out);
}

TEST(RaceStartRun, TheFirstPoliceChasesCloseTheirHelpAndRunToTheEnd) {
    for (int level = 1; level <= 3; ++level) {
        // Generous: every target's clock of 80 s, and the introductions.
        json r = report(runBinary(raceArgs(3, level, 80 * 60 * 5 + 3000)));
        ASSERT_TRUE(r.contains("race")) << "level " << level;
        EXPECT_EQ(r["race"]["raceStatus"], 2) << "level " << level;
        EXPECT_EQ(r["race"]["isPaused"], 0) << "level " << level;
        int reached = r["player"]["reached"];
        // All targets taken down, or the time ran out.
        EXPECT_TRUE(reached == 4 || reached == -4) << "level " << level << ": " << reached;
        EXPECT_GT(r["player"]["distance"].get<double>(), 1000) << "level " << level;
    }
}

// The report says what the player reads at the start: the level, the
// countdown, the chase's help panel until the autopilot closes it.
TEST(RaceStartRun, TheReportShowsTheStartMessagesAsThePlayerReadsThem) {
    struct Case {
        int gameType, frames;
        const char* level;  // null: not looked at (the level label blinks)
        const char* countdown;
        bool help;
    };
    const Case cases[] = {
        {1, 30, "Level 1", "", false},  // the camera moves for 2 s first
        {1, 160, nullptr, "3", false},
        {1, 400, "", "", false},        // both gone once the race runs
        {3, 30, "Level 1", "", true},   // no countdown in a chase; help up
        {3, 400, "", "", false},        // closed by the autopilot
    };
    for (const Case& c : cases) {
        json r = report(runBinary(raceArgs(c.gameType, 1, c.frames)));
        ASSERT_TRUE(r.contains("popUps")) << c.gameType << "/" << c.frames;
        if (c.level) {
            EXPECT_EQ(r["popUps"]["level"], c.level) << c.gameType << "/" << c.frames;
        }
        EXPECT_EQ(r["popUps"]["countdown"], c.countdown) << c.gameType << "/" << c.frames;
        EXPECT_EQ(r["help"]["shown"], c.help) << c.gameType << "/" << c.frames;
        std::string text = r["help"]["text"];
        EXPECT_EQ(text.rfind("Chase & Repeatedly Dash", 0) == 0, c.help) << text;
    }
}

// On a phone the autopilot drives as a player does there: a finger on the
// throttle button, the tilt to steer.
TEST(RaceStartRun, OnAPhoneTheAutopilotHoldsTheThrottleButton) {
    for (int type : {1, 3}) {
        json r = report(runBinary(raceArgs(type, 1, 1800, {"--phone"})));
        ASSERT_TRUE(r.contains("player")) << type;
        EXPECT_EQ(r["race"]["raceStatus"], 1) << type;
        EXPECT_GT(r["player"]["distance"].get<double>(), 1000) << type;
    }
}

// No "GameType" stored: a lap race that runs, not one won on the grid.
TEST(RaceStartRun, AFreshInstallRacesLapsAsYou) {
    json r = report(runBinary({"--headless", "--scene", "GamePlay", "--autopilot", "--frames",
                               "900", "--seed", "1", "--report", "-"}));
    ASSERT_TRUE(r.contains("race"));
    EXPECT_EQ(r["race"]["gameType"], 1);
    EXPECT_EQ(r["race"]["raceStatus"], 1);
    EXPECT_EQ(r["player"]["reached"], 0);
    EXPECT_GT(r["player"]["distance"].get<double>(), 300);
    EXPECT_EQ(r["player"]["name"], "You");
    bool shown = false;
    for (const json& row : r["rankBoard"]["rows"]) shown |= row["name"] == "You";
    EXPECT_TRUE(shown) << r["rankBoard"].dump();
}

}  // namespace
