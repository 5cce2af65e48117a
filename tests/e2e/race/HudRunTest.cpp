// What the HUD of a headless race says agrees with the race it reports:
// place and suffix, speed, clock and distance, read from the labels as the
// player reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/HudText.h"
#include "tests/support/RunBinary.h"

using nlohmann::json;
using testsupport::raceArgs;
using testsupport::runBinary;

namespace {

std::string display(const json& report, int number) {
    return testsupport::hudText(report, number);
}

std::string suffixOf(int rank) {
    int tens = rank % 100 / 10, ones = rank % 10;
    if (tens != 1 && ones == 1) return "st";
    if (tens != 1 && ones == 2) return "nd";
    if (tens != 1 && ones == 3) return "rd";
    return "th";
}

TEST(HudRun, LapRaceLabelsAgreeWithTheRace) {
    struct Case {
        int gameType, level, frames;
    };
    for (const Case& c : {Case{1, 1, 1500}, Case{1, 10, 2400}, Case{2, 5, 1800}}) {
        SCOPED_TRACE("type " + std::to_string(c.gameType) + " level " + std::to_string(c.level));
        auto run = runBinary(raceArgs(c.gameType, c.level, c.frames));
        ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
        json r = json::parse(run.out);
        ASSERT_EQ(r["race"]["raceStatus"], 1) << "still racing when the report is taken";

        int rank = r["player"]["rank"];
        EXPECT_EQ(display(r, 2), std::to_string(rank));
        EXPECT_EQ(display(r, 4), suffixOf(rank));
        EXPECT_EQ(display(r, 8), "/" + std::to_string(r["race"]["totalOpponents"].get<int>() + 1));
        EXPECT_EQ(display(r, 3), "LAP: " + std::to_string(r["player"]["lap"].get<int>()) + "/" +
                                     std::to_string(r["race"]["totalLaps"].get<int>()));

        char distance[32];
        std::snprintf(distance, sizeof distance, "%04d Units",
                      int(r["player"]["distance"].get<double>()));
        EXPECT_EQ(display(r, 1), distance);

        // Speed and clock are rewritten a few times a second: they may lag
        // the race by that much.
        double kmh = r["player"]["speed"].get<double>() * 0.5 * 180;
        EXPECT_GT(kmh, 20) << "the car is riding";
        EXPECT_NEAR(std::stod(display(r, 5)), kmh, std::max(4.0, kmh * 0.05));
        int minutes = 0, seconds = 0, hundredths = 0;
        ASSERT_EQ(std::sscanf(display(r, 6).c_str(), "%d.%d.%d", &minutes, &seconds, &hundredths),
                  3)
            << display(r, 6);
        double shown = minutes * 60 + seconds + hundredths / 100.0;
        EXPECT_NEAR(shown, r["race"]["gameTime"].get<double>(), 0.2);
        EXPECT_GT(shown, 5) << "the clock runs";
    }
}

}  // namespace
