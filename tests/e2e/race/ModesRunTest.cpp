// Headless autopilot runs of the police chase, smash and crash and the
// shooting race on an early, a middle and the last level: each ends by its
// win or by its own loss, never by running out of frames with no end in sight.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "tests/support/RunBinary.h"

using nlohmann::json;

namespace {

// Longer than the longest clock, five targets of 80 s, with the help panel
// and the introductions on top.
constexpr int FRAMES = 27000;

struct ModeRun : ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ModeRun, EndsByTheModesOwnWinOrLoss) {
    const auto [type, level] = GetParam();
    testsupport::RunResult run = testsupport::runBinary(testsupport::raceArgs(type, level, FRAMES));
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    const json r = json::parse(run.out);
    const json& race = r["race"];
    const int reached = r["player"]["reached"];
    const int destroyed = race["totalDestroyed"], goal = race["toBeDestroyed"];

    if (type == 3) {
        EXPECT_EQ(race["raceStatus"], 2);
        EXPECT_TRUE(reached == 4 || reached == -4) << reached;
        EXPECT_GT(race["opponentsTakenDown"].get<int>(), 0) << "the autopilot rams targets";
        EXPECT_EQ(reached == 4, race["opponentsTakenDown"] == race["totalOpponents"]);
    } else if (type == 4) {
        EXPECT_EQ(race["raceStatus"], 2);
        EXPECT_TRUE(reached == 4 || reached == -4 || reached == -5) << reached;
        EXPECT_EQ(reached == 4, destroyed >= goal) << destroyed << " of " << goal;
    } else {
        // No goal to meet: the run goes on until the car is wrecked.
        EXPECT_NE(reached, 4);
        if (race["raceStatus"] == 2) {
            EXPECT_EQ(reached, -5);
        }
        EXPECT_GT(r["player"]["distance"].get<double>(), 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeRun,
                         ::testing::Combine(::testing::Values(3, 4, 5),
                                            ::testing::Values(1, 10, 30)),
                         [](const auto& info) {
                             return "Type" + std::to_string(std::get<0>(info.param)) + "Level" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
