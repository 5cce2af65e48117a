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
