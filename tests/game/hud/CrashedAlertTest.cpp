// The crash panel: a crash flag freezes the race and opens the panel once;
// resume hands the car back through the resolved flag values; restart and
// the level-map button leave the scene with the flags cleared.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/hud/CrashedAlert.h"
#include "game/services/ServiceBridge.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/vehicles/RaceFixture.h"

namespace bendway {
namespace {

using test::Listener;
using vehicletests::RaceFixture;

// Adds to the race fixture what the panel works on: a main camera with the audio listener, a panel
// under the hud and a car. One step is run so that the tests begin with the alert started and the
// panel hidden.
struct CrashedAlertTest : RaceFixture {
    CrashedAlert* alert = nullptr;
    engine::GameObject* panel = nullptr;
    engine::AudioListener* ears = nullptr;
    Player* car = nullptr;
    engine::MaterialPtr black = engine::Material::make({0, 0, 0, 1});

    void SetUp() override {
        RaceFixture::SetUp();
        // This flag is static and can be left over from another test. The crash cycle counts on
        // the interstitial being asked for.
        ServiceBridge::isAdsRemovedVal = 0;
        engine::GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        race->_camera = &cam.addComponent<engine::Camera>();
        ears = &cam.addComponent<engine::AudioListener>();
        engine::GameObject& hud = world.createObject("Hud");
        panel = &world.createObject("CrashPanel", &hud.transform());
        alert = &hud.addComponent<CrashedAlert>();
        // Must be set before the first step, in which the alert hides the panel.
        alert->crashAlert = panel;
        car = &makePlayer();
        steps(1);
    }

    // Gives the body a material that is not the car's own, so that painted() can tell when the car
    // has got its paint back.
    void crashLook() { car->body->getComponent<engine::MeshRenderer>()->material = black; }
    bool painted() {
        return car->body->getComponent<engine::MeshRenderer>()->material == car->actualMaterials;
    }
};

TEST_F(CrashedAlertTest, PanelStartsHidden) {
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(race->isPaused, 0);
}

// One crash followthrough its flag values. A side hit goes from 1 or -1 to 2 or -2 on Resume, to 3
// on the car's next step and then to 0. A rival's hit goes from 1 to 2 and then to 0.
struct Cycle {
    int side, opponent;           // flags raised by the crash
    int sideResumed, oppResumed;  // right after Resume
    int sideNextStep;             // after the car's next step
};

class CrashCycle : public CrashedAlertTest, public ::testing::WithParamInterface<Cycle> {};

TEST_P(CrashCycle, FreezesShowsAndHandsTheCarBack) {
    const Cycle& c = GetParam();
    Listener ads(ServiceBridge::OnLaunchAdInterstitial);
    // Off the centre, so that the move after Resume can be seen: a side hit puts the car back at x
    // = 0, while a rival's hit leaves it at 4.
    car->transform().setPosition({4, 0, 0});
    // A rival's hit is tried with no health left, which Resume refills to 3. After a side hit the
    // 2 is kept.
    race->health = c.opponent == 1 ? 0 : 2;
    crashLook();
    Player::sideHitFlag = c.side;
    Player::opponentHitFlag = c.opponent;

    // The race freezes in the first step, but the panel comes later: still closed after 11 steps
    // and open after 21.
    steps(1);
    EXPECT_EQ(race->isPaused, 1);
    EXPECT_FALSE(panel->activeSelf());
    steps(10);
    EXPECT_FALSE(panel->activeSelf());
    steps(10);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(ears->enabled());
    // Leaves the panel open for another 60 steps to show that the ad is asked for once and not
    // again on later steps.
    steps(60);
    EXPECT_EQ(ads.calls, 1);

    // The checks up to the next step read what ResumeGame does by itself, before the car has had a
    // step to react.
    alert->ResumeGame();
    EXPECT_EQ(Player::sideHitFlag, c.sideResumed);
    EXPECT_EQ(Player::opponentHitFlag, c.oppResumed);
    EXPECT_EQ(race->isPaused, 0);
    EXPECT_EQ(race->health, c.opponent == 1 ? 3 : 2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(ears->enabled());
    EXPECT_TRUE(Player::isPlayerGotHit);

    steps(1);
    EXPECT_EQ(Player::sideHitFlag, c.sideNextStep);
    EXPECT_EQ(car->transform().position().x, c.side != 0 ? 0.0f : 4.0f);
    EXPECT_EQ(race->isPaused, 0);

    // 41 steps after Resume the flags and the paint are settled, but the hit guard still holds. It
    // is gone after 61.
    steps(40);
    EXPECT_EQ(Player::sideHitFlag, 0);
    EXPECT_EQ(Player::opponentHitFlag, 0);
    EXPECT_TRUE(painted());
    // Rivals' hits stay ignored for the whole second after Resume.
    EXPECT_TRUE(Player::isPlayerGotHit);
    steps(20);
    EXPECT_FALSE(Player::isPlayerGotHit);
    EXPECT_EQ(ads.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Flags, CrashCycle,
                         ::testing::Values(Cycle{1, 0, 2, 0, 3}, Cycle{-1, 0, -2, 0, 3},
                                           Cycle{0, 1, 0, 2, 0}));

// A flag raised during a pause is kept, not dropped: the freeze comes in the first step after the
// race runs again, and the panel follows after its usual delay.
TEST_F(CrashedAlertTest, CrashWhilePausedWaitsForTheRaceToRun) {
    race->isPaused = 1;
    Player::sideHitFlag = -1;
    steps(30);
    EXPECT_FALSE(panel->activeSelf());
    race->isPaused = 0;
    steps(1);
    EXPECT_EQ(race->isPaused, 1);
    steps(20);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(CrashedAlertTest, ResolvedFlagsOpenNothing) {
    struct Flags {
        int side, opponent;
    };
    // These are the values that a handled crash passes through. Only 1 or -1 on the side flag, or
    // 1 on the opponent flag, is a new crash, so the car can work through the rest without opening
    // the panel again.
    for (Flags f : {Flags{2, 0}, Flags{-2, 0}, Flags{3, 0}, Flags{0, 2}}) {
        Player::sideHitFlag = f.side;
        Player::opponentHitFlag = f.opponent;
        // Longer than the 21 steps within which a real crash has its panel open.
        steps(30);
        EXPECT_EQ(race->isPaused, 0) << f.side << " " << f.opponent;
        EXPECT_FALSE(panel->activeSelf()) << f.side << " " << f.opponent;
    }
}

// Scenes to leave to: the builds are counted, and the panel is made anew
// with each race.
struct CrashedAlertLeaving : ::testing::Test {
    engine::World world;
    int raceBuilds = 0, mapBuilds = 0;

    // The race scene holds just the alert, with no car and no panel, so leaving must work without
    // them.
    void SetUp() override {
        world.scenes().add("GamePlay", [this](engine::World& w) {
            ++raceBuilds;
            w.createObject("Hud").addComponent<CrashedAlert>();
        });
    }
    // The flags are static and outlive the world, so they are cleared for the next test.
    void TearDown() override { resetRaceStatics(); }
    // Looked up at each call, because a reload replaces the alert and a kept reference would point
    // to the old one.
    CrashedAlert& alert() { return *world.findObjectOfType<CrashedAlert>(); }
};

TEST_F(CrashedAlertLeaving, RestartReloadsTheRaceWithTheFlagsCleared) {
    world.scenes().loadNow("GamePlay");
    Player::sideHitFlag = 1;
    Player::opponentHitFlag = 1;
    alert().RestartGame();
    // The new scene is built during this step. The count of 2 is the first load plus the restart.
    world.step();
    EXPECT_EQ(raceBuilds, 2);
    EXPECT_EQ(Player::sideHitFlag, 0);
    EXPECT_EQ(Player::opponentHitFlag, 0);
}

TEST_F(CrashedAlertLeaving, LevelMapButtonGoesToTheMapOrStartsOver) {
    // The case without a map comes first, since a scene once added stays for the next round. With
    // no map to go to, the button builds the race again.
    for (bool haveMap : {false, true}) {
        if (haveMap) world.scenes().add("LevelSelection", [this](engine::World&) { ++mapBuilds; });
        world.scenes().loadNow("GamePlay");
        // Taken after the load, so the difference counts only the builds the button caused.
        int before = raceBuilds;
        Player::sideHitFlag = -1;
        alert().OnLevelSelection();
        world.step();
        EXPECT_EQ(Player::sideHitFlag, 0);
        EXPECT_EQ(world.scenes().activeScene(), haveMap ? "LevelSelection" : "GamePlay");
        EXPECT_EQ(raceBuilds - before, haveMap ? 0 : 1);
        EXPECT_EQ(mapBuilds, haveMap ? 1 : 0);
    }
}

}  // namespace
}  // namespace bendway
