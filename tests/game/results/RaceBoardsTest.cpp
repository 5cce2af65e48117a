// A race's end on the real race scene puts its result on the right
// leaderboard, through the service bridge and the race scene's game-services
// script: a finished lap race its time, the timed modes their final score,
// a shooting run its points, in both forms of the end screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/results/RaceCompletedStats.h"
#include "game/services/Leaderboard.h"
#include "tests/game/results/EndScene.h"

using namespace engine;
using namespace bendway;

using test::EndScene;
using test::LEVEL;

namespace {

// The leaderboard places written, as "board_place".
std::vector<std::string> placesWritten(const PrefStore& prefs) {
    std::vector<std::string> out;
    const std::string prefix = keys::LEADERBOARD_VALUE;
    for (const std::string& k : prefs.writtenKeys())
        if (k.rfind(prefix, 0) == 0) out.push_back(k.substr(prefix.size()));
    return out;
}

// The results screen through its whole count-up, "next" pressed after a badge.
bool countedUp(EndScene& f) {
    RaceCompletedStats& s = *RaceCompletedStats::agent;
    for (int i = 0; i < 4000 && s.animationFlag != RaceCompletedStats::FINISHED; ++i) {
        if (s.animationFlag == RaceCompletedStats::BADGE && EndScene::shown(s.buttons[0]))
            f.click(*s.buttons[0]);
        f.world.step();
    }
    return s.animationFlag == RaceCompletedStats::FINISHED;
}

TEST(RaceBoards, AnEndedRaceGoesOnItsBoardOnce) {
    struct Case {
        const char* what;
        bool carousel;
        int type, reached, place;
        std::vector<std::string> written;
        int value;
    };
    // Level 5; the timed modes' score: 4 takedowns × 10 (or 4 wrecks × 5),
    // 7 coins and 12 whole seconds left (none once wrecked).
    const Case cases[] = {
        {"racing, finished off the podium", false, 1, Reached::FINISHED, 6, {"105_1"}, 8325},
        {"racing, out of fuel", false, 1, Reached::OUT_OF_FUEL, 9, {}, 0},
        {"knock-out, finished", false, 2, Reached::FINISHED, 1, {"205_1"}, 8325},
        {"knock-out, knocked out", false, 2, Reached::KNOCKED_OUT, 16, {}, 0},
        {"police chase won", false, 3, Reached::GOAL_MET, 1, {"300_1"}, 40 + 7 + 12},
        {"smash and crash wrecked", false, 4, Reached::WRECKED, 10, {"400_1"}, 20 + 7},
        {"shooting", false, 5, Reached::WRECKED, 1, {"500_1"}, 135},
        {"racing, results screen", true, 1, Reached::FINISHED, 2, {"105_1"}, 8325},
        {"police chase, results screen", true, 3, Reached::GOAL_MET, 1, {"300_1"}, 40 + 7 + 12},
        {"shooting, results screen", true, 5, Reached::TIME_UP, 1, {"500_1"}, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndScene f(c.type);
        f.world.prefs().setInt(keys::LEVEL_MAP_FORM, c.carousel ? 1 : 0);
        f.world.prefs().setString(keys::PLAYER_NAME, "Ada");
        f.world.prefs().setInt(keys::SELECTED_FLAG, 3);
        f.race();
        GamePlay& race = *GamePlay::agent;
        race.opponentsTakenDown = race.totalDestroyed = 4;
        race.coinsCollected = 7;
        race.shootingScore = 135;
        // The clock stops as a won race stops it.
        race.gameTime = 12.5f;
        race.winFlag = 1;
        f.end(c.reached, c.place);
        f.steps(5);
        if (c.carousel) {
            ASSERT_TRUE(countedUp(f));
        }
        EXPECT_EQ(placesWritten(f.world.prefs()), c.written);
        if (c.written.empty()) continue;
        int board = std::stoi(c.written[0]);
        std::vector<leaderboard::Entry> kept = leaderboard::entries(f.world.prefs(), board);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].value, c.value);
        EXPECT_EQ(kept[0].name, "Ada");
        EXPECT_EQ(kept[0].flag, 3);
        if (c.carousel && c.type == GameType::POLICE_CHASE) {
            EXPECT_EQ(EndScene::text(RaceCompletedStats::agent->mainScore),
                      std::to_string(c.value))
                << "the board keeps the score the screen counted";
        }
    }
}

}  // namespace
