// The race scene's HUD, built with the real scene builders and raced by the
// autopilot: its numbers follow the race, each mode shows its own panel,
// and the overlays and the map draw as a player expects.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/state/RaceCodes.h"
#include "game/state/RaceStatics.h"
#include "game/vehicles/Player.h"

using namespace engine;
using namespace bendway;

namespace {

// Runs a seeded race on autopilot and compares what the HUD shows with the state of the race
// behind it. The constructor stores the game type and level before the scene is loaded, since the
// scene is built from them. Tests then step the world, look up labels by their path under the HUD
// canvas and check them against the shared `GamePlay` and `MapManager` objects. Those statics
// outlive a single world, so the destructor resets them before the next race is built.
struct HudRace {
    World world{WorldOptions{.seed = 3, .autopilot = true}};

    explicit HudRace(int gameType) {
        world.prefs().setInt("GameType", gameType);
        world.prefs().setInt("SelectedLevel", 5);
        registerScenes(world.scenes());
        world.scenes().loadNow("GamePlay");
    }
    ~HudRace() { resetRaceStatics(); }

    // Null when the canvas or the path is missing, which lets a test check that a panel was not
    // built.
    Transform* panel(const char* path) const {
        GameObject* hud = world.find("GamePlayCanvas");
        return hud ? hud->transform().find(path) : nullptr;
    }
    std::string text(const char* path) const {
        Transform* t = panel(path);
        Text* label = t ? t->gameObject().getComponent<Text>() : nullptr;
        // The fallback text names the path, so a missing label fails the comparison with a
        // readable message instead of a null dereference.
        return label ? label->text() : "(no label " + std::string(path) + ")";
    }
};

// The clock as the HUD writes it: minutes, seconds, tenths and a "0".
std::string clockText(float t) {
    char s[32];
    // Every part is cut off, not rounded: 75.38 s gives 1 minute, 15 seconds and 38 / 10 = 3
    // tenths, so "01.15.30".
    std::snprintf(s, sizeof s, "%02d.%02d.%d0", int(t) / 60, int(t) % 60,
                  (int(t * 100) % 100) / 10);
    return s;
}

}  // namespace

TEST(RaceHud, LapRaceNumbersAgreeWithTheRace) {
    HudRace f(GameType::LAP_RACE);
    for (int i = 0; i < 900; ++i) f.world.step();
    GamePlay& race = *GamePlay::agent;
    Player& me = *GamePlay::player;
    ASSERT_EQ(race.raceStatus, RaceStatus::RACING);
    ASSERT_GT(me.speed.z, 0.3f) << "the autopilot is riding";

    // Frozen, the throttled labels catch up on real time.
    race.isPaused = 1;
    // Distance, speed and clock hold still over the steps that follow, so a label refreshed in any
    // of them still equals the value read afterwards.
    f.world.time().timeScale = 0;
    for (int i = 0; i < 8; ++i) f.world.step();
    EXPECT_EQ(f.text("RacePanel/Position"), std::to_string(me.rank));
    EXPECT_EQ(f.text("RacePanel/Suffix"), ordinalSuffix(me.rank));
    // The player is not among the opponents, hence the one added.
    EXPECT_EQ(f.text("RacePanel/Racers"), "/" + std::to_string(race.totalOpponents + 1));
    EXPECT_EQ(f.text("RacePanel/PositionWord"), "position");
    EXPECT_EQ(f.text("RacePanel/Lap"),
              "LAP: " + std::to_string(me.lap) + "/" + std::to_string(race.totalLaps));
    EXPECT_EQ(f.text("RacePanel/Time"), clockText(race.gameTime));
    // Rules out a match between a clock and a label that both stayed at zero.
    EXPECT_NE(f.text("RacePanel/Time"), "00.00.00");
    // A speed of 0.5 shows as 0.5 * 0.5 * 180 = 45. The check above for more than 0.3 means that
    // at least 27 is expected here, never a standing car's 0.
    EXPECT_EQ(f.text("SpeedPanel/Speed"), std::to_string(int(me.speed.z * 0.5f * 180)));
    char units[32];
    // Padded to four digits, so 87 reads "0087 Units"; longer distances are not cut.
    std::snprintf(units, sizeof units, "%04d Units", int(me.distance));
    EXPECT_EQ(f.text("SpeedPanel/Distance"), units);
    EXPECT_EQ(f.text("NitroCount"), std::to_string(race.nitroCount));

    // The player's arrow draws over the rivals' dots on the map.
    Transform& map = MapManager::agent->transform();
    // Later siblings draw on top, so the arrow has to be the last child.
    EXPECT_EQ(map.child(map.childCount() - 1), &MapManager::agent->playerPoint->transform());
}

TEST(RaceHud, EachModeShowsItsOwnPanel) {
    struct Case {
        int gameType;
        const char* shown[3];
        const char* absent;  // the lap race's place
        bool lapStrip;
    };
    const Case cases[] = {
        {GameType::LAP_RACE, {"RacePanel/Position", "RacePanel/Lap", "RacePanel/Time"},
         "RacePanel/TakedownsWord", true},
        {GameType::POLICE_CHASE,
         {"RacePanel/Time", "RacePanel/TakedownsWord", "RacePanel/TargetIndicator"},
         "RacePanel/Position", false},
        {GameType::SMASH_AND_CRASH,
         {"RacePanel/Smashed", "RacePanel/SmashesWord", "RacePanel/Time"}, "RacePanel/Position",
         false},
        {GameType::SHOOTING,
         {"RacePanel/ShootingScore", "RacePanel/ShootingBest", "ShootingPanel/Power"},
         "RacePanel/Position", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType));
        HudRace f(c.gameType);
        for (int i = 0; i < 30; ++i) f.world.step();
        for (const char* path : c.shown) {
            Transform* t = f.panel(path);
            // Stops the test here, since the next line dereferences the pointer.
            ASSERT_TRUE(t) << path;
            EXPECT_TRUE(t->gameObject().activeInHierarchy()) << path;
        }
        // The path must not exist at all; a panel that is merely hidden would fail.
        EXPECT_FALSE(f.panel(c.absent)) << c.absent;
        // Unlike the panel above, the strip has to exist in each of these modes and is only
        // switched on or off.
        EXPECT_EQ(f.panel("RankLineParent")->gameObject().activeSelf(), c.lapStrip);
        EXPECT_FALSE(f.panel("SavedFuel")) << "the saved fuel belongs to the end screen";
    }
}

TEST(RaceHud, SmashCountShowsInTheTargetColour) {
    HudRace f(GameType::SMASH_AND_CRASH);
    for (int i = 0; i < 30; ++i) f.world.step();
    GamePlay& race = *GamePlay::agent;
    EXPECT_EQ(f.text("RacePanel/Smashed"), "0/" + std::to_string(race.toBeDestroyed));
    EXPECT_EQ(f.text("RacePanel/SmashesWord"), "smashes");
    auto* label = f.panel("RacePanel/Smashed")->gameObject().getComponent<Text>();
    // `targetColor` counts from 1 and the list from 0, so target 1 takes the first colour.
    EXPECT_EQ(label->color(), race.colors.at(race.targetColor - 1));
}

TEST(RaceHud, PoliceTargetFlashClearsAgain) {
    HudRace f(GameType::POLICE_CHASE);
    GamePlay& race = *GamePlay::agent;
    bool flashed = false;
    for (int i = 0; i < 900; ++i) {
        f.world.step();
        // Remembers a flash seen in any step, as it may be over by the last one. The pointer is
        // tested first because the alert may not be set yet.
        flashed = flashed || (race.whiteAlertBg && race.whiteAlertBg->gameObject().activeSelf());
    }
    EXPECT_TRUE(flashed) << "a target was introduced";
    // Checked after the last step, so the flash has to both start and end within the 900 steps.
    EXPECT_FALSE(race.whiteAlertBg->gameObject().activeSelf());
}
