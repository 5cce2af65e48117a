// A race start puts every race static back, whatever the race before left.
#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/GamePlay.h"
#include "game/state/Monitor.h"
#include "game/state/RaceStatics.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/looks/OppTextureManager.h"

using namespace bendway;

TEST(RaceStatics, ARaceStartPutsEveryRaceStaticBackAndKeepsTheRunWideOnes) {
    engine::World world(engine::WorldOptions{.seed = 1});
    world.prefs().setInt("GameType", 3);
    world.prefs().setInt("SelectedLevel", 2);
    registerScenes(world.scenes());
    world.scenes().loadNow("GamePlay");
    for (int i = 0; i < 30; ++i) world.step();

    // What a race abandoned in the middle of a crash can leave behind.
    Player::sideHitFlag = -1;
    Player::opponentHitFlag = 1;
    Player::isPlayerGotHit = true;
    engine::GameObject& rammed = world.createObject("rammed car");
    world.dontDestroyOnLoad(rammed);  // only the reset can empty the handle
    Player::targetOpp = &rammed;
    OppTextureManager::textureNumber = 6;
    Monitor::shouldFire = true;
    Monitor::isPaused = 1;
    Monitor::currentPower = 7;
    GamePlay::dontShowPoliceChaseAlert = 1;
    ASSERT_FALSE(raceStatics == RaceStatics{});

    world.scenes().reload();
    world.step();
    ASSERT_TRUE(GamePlay::agent);
    EXPECT_TRUE(raceStatics == RaceStatics{});
    EXPECT_EQ(Player::sideHitFlag, 0);
    EXPECT_EQ(Player::opponentHitFlag, 0);
    EXPECT_FALSE(Player::isPlayerGotHit);
    EXPECT_FALSE(Player::targetOpp);
    EXPECT_EQ(OppTextureManager::textureNumber, 0);
    EXPECT_FALSE(Monitor::shouldFire);
    EXPECT_EQ(Monitor::isPaused, 0);
    EXPECT_EQ(Monitor::currentPower, 0);
    // "Don't show again" lasts the whole run.
    EXPECT_EQ(GamePlay::dontShowPoliceChaseAlert, 1);
    GamePlay::dontShowPoliceChaseAlert = 0;
}
