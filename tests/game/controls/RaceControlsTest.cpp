// The race driven through the player's stored controls (the real race
// scene): a rebound throttle drives the car, by hand and by the autopilot,
// and unplugging the pad in use pauses the race until the player resumes.
#include <gtest/gtest.h>

#include <string>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/GamePlay.h"
#include "game/services/ServiceBridge.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/state/RaceStatics.h"
#include "game/vehicles/Player.h"

namespace bendway {
namespace {

using engine::Key;
using engine::PadButton;

struct Race {
    engine::World world;
    explicit Race(Key throttle, bool autopilot = false)
        : world(engine::WorldOptions{.seed = 3, .autopilot = autopilot}) {
        world.prefs().setInt(keys::GAME_TYPE, GameType::LAP_RACE);
        world.prefs().setInt(keys::SELECTED_LEVEL, 2);
        if (throttle != Key::Up) world.prefs().setInt("ControlKey_Throttle", int(throttle));
        registerScenes(world.scenes());
        world.scenes().loadNow("GamePlay");
    }
    ~Race() { resetRaceStatics(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    void untilRacing() {
        for (int i = 0; i < 600 && GamePlay::agent->raceStatus != RaceStatus::RACING; ++i)
            world.step();
        ASSERT_EQ(GamePlay::agent->raceStatus, RaceStatus::RACING);
    }
    engine::ScriptedInput& in() { return *world.input().scripted(); }
    float distance() { return GamePlay::player ? GamePlay::player->distance : 0; }
};

TEST(RaceControls, TheThrottleDrivesOnTheKeyItIsBoundTo) {
    struct Case {
        Key bound, pressed;
        bool drives;
    };
    for (Case c :
         {Case{Key::Up, Key::Up, true}, Case{Key::T, Key::T, true}, Case{Key::T, Key::Up, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "bound " << int(c.bound) << " pressed " << int(c.pressed));
        Race r(c.bound);
        r.untilRacing();
        float start = r.distance();
        r.in().pressKey(c.pressed);
        r.steps(90);
        EXPECT_EQ(r.distance() > start + 1, c.drives) << r.distance() - start;
    }
}

TEST(RaceControls, TheAutopilotDrivesTheSameRaceOnReboundKeys) {
    float driven[2] = {};
    for (int i = 0; i < 2; ++i) {
        Race r(i == 0 ? Key::Up : Key::T, true);
        r.steps(60 * 8);
        driven[i] = r.distance();
    }
    EXPECT_GT(driven[0], 50);
    EXPECT_EQ(driven[1], driven[0]);
}

TEST(RaceControls, UnpluggingThePadPausesUntilThePlayerResumes) {
    Race r(Key::Up);
    r.in().connectGamepad();
    r.untilRacing();
    ServiceBridge::RemoveAds();  // no interstitial over the pause panel
    r.steps(1);
    ASSERT_EQ(GamePlay::agent->isPaused, 0);
    r.in().disconnectGamepad();
    r.steps(1);
    EXPECT_EQ(GamePlay::agent->isPaused, 1);
    // Neither the pad coming back nor the window's focus resumes.
    r.in().connectGamepad();
    r.world.setFocused(false);
    r.steps(5);
    r.world.setFocused(true);
    r.steps(30);
    EXPECT_EQ(GamePlay::agent->isPaused, 1);
    // The player does, with the pause key as bound.
    r.in().pressPadButton(PadButton::Start);
    r.steps(2);
    EXPECT_EQ(GamePlay::agent->isPaused, 0);
    ServiceBridge::isAdsRemovedVal = 0;  // the flag outlives the race
}

}  // namespace
}  // namespace bendway
