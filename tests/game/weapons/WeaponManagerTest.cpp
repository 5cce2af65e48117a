// The gun swap on the real race scene: one gun shown per power level in the
// shooting race, none touched in the other modes; the panel's icons.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiImage.h"
#include "game/content/art/Guns.h"
#include "game/race/GamePlay.h"
#include "game/scenes/PlayerGuns.h"
#include "game/state/Monitor.h"
#include "game/state/RaceCodes.h"
#include "game/state/RaceStatics.h"
#include "game/vehicles/Player.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

using namespace engine;
using namespace bendway;

namespace {

// Runs the real race scene in one game type. The mode and level go into the prefs before the scene
// loads, so that it is built for them.
struct Race {
    World world{WorldOptions{.seed = 1}};
    explicit Race(int gameType) {
        world.prefs().setInt("GameType", gameType);
        world.prefs().setInt("SelectedLevel", 1);
        registerScenes(world.scenes());
        world.scenes().loadNow("GamePlay");
        // The player may appear some steps after the load; the limit of ten keeps a scene without
        // one from looping forever.
        for (int i = 0; i < 10 && !GamePlay::player; ++i) world.step();
    }
    // The race statics outlive the world, and some tests build several races in a row. This body
    // runs before the world member is destroyed, so the statics are cleared while their objects
    // still exist.
    ~Race() { resetRaceStatics(); }

    // 1-based numbers of the guns shown.
    std::vector<int> shown() {
        // Reads each gun's own switch, so the result does not depend on whether the car is active.
        // It needs a live weapon manager.
        std::vector<int> out;
        const auto& guns = WeaponManager::agent->weapons;
        for (size_t i = 0; i < guns.size(); ++i)
            if (guns[i]->activeSelf()) out.push_back(int(i) + 1);
        return out;
    }
    // Both values are set before the one step in which the swap happens, so the guns can be
    // checked on return. A power of 2 means a series of 6.
    void setPower(int power) {
        // The power follows the hit series: both say the same.
        GamePlay::agent->seriesDestroyedCount = 3 * power;
        Monitor::currentPower = power;
        world.step();
    }
};

TEST(WeaponSwap, TheShootingRaceShowsExactlyTheGunOfThePowerLevel) {
    Race race(GameType::SHOOTING);
    ASSERT_TRUE(WeaponManager::agent);
    ASSERT_EQ(WeaponManager::agent->weapons.size(), size_t(art::GUN_COUNT));
    // The guns ride on the player's car.
    EXPECT_TRUE(WeaponManager::agent->gameObject().transform().isChildOf(
        GamePlay::player->transform()));
    // First frames at level 0: gun 1, hidden and shown again, stays shown.
    race.world.step();
    EXPECT_EQ(race.shown(), std::vector<int>{1});
    // Power counts from 0 and guns from 1, so power 9 shows gun 10. The list goes up, down and
    // skips levels, and repeats 5 to check that an unchanged power keeps its gun shown.
    struct Step {
        int power;
        int gun;
    } steps[] = {{2, 3}, {0, 1}, {9, 10}, {5, 6}, {5, 6}, {1, 2}, {0, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.power);
        race.setPower(s.power);
        EXPECT_EQ(race.shown(), std::vector<int>{s.gun});
        EXPECT_EQ(WeaponManager::agent->currentWeapon, s.gun);
    }
}

TEST(WeaponSwap, OtherModesBuildNoGunsAndTheSwapLeavesGunsAlone) {
    for (int type : {GameType::LAP_RACE, GameType::KNOCK_OUT, GameType::POLICE_CHASE,
                     GameType::SMASH_AND_CRASH}) {
        SCOPED_TRACE(type);
        Race race(type);
        EXPECT_FALSE(WeaponManager::agent);
        EXPECT_EQ(race.world.find("WeaponControl"), nullptr);
        // Guns put on the car by hand are neither shown nor hidden.
        race.world.build([&] {
            scenes::attachGuns(race.world, GamePlay::player->gameObject(), {0, 1, 2});
        });
        // Gun 3 fits neither power set below: a working swap would show gun 1 for power 0 and gun
        // 5 for power 4. Gun 3 staying alone on show proves the swap stood still.
        WeaponManager::agent->weapons[2]->setActive(true);
        race.setPower(0);
        race.setPower(4);
        EXPECT_EQ(race.shown(), std::vector<int>{3});
        EXPECT_EQ(WeaponManager::agent->currentWeapon, 0);
    }
}

TEST(WeaponSwap, TenDistinctGunsRiseInPowerAndFillTheGunPanel) {
    Race race(GameType::SHOOTING);
    float lastPower = 0;
    std::set<const void*> icons;
    for (int level = 0; level < art::GUN_COUNT; ++level) {
        SCOPED_TRACE(level);
        Weapon& w = *WeaponManager::agent->weapons[size_t(level)]->getComponent<Weapon>();
        // The damage is on the round and not on the gun, so one is built from the template to read
        // it and then destroyed. Dividing by the seconds between shots gives damage per second.
        GameObject& round = race.world.instantiate(w.projectile);
        float power = round.getComponent<Projectile>()->damage / w.rateOfFire;
        race.world.destroy(&round);
        EXPECT_GT(power, lastPower);
        lastPower = power;
        // Each sounds and looks its own.
        const AudioSource* sound = w.gameObject().getComponent<AudioSource>();
        ASSERT_TRUE(sound);
        // Compares addresses: the source must play the shared art sound itself, not a copy of it.
        EXPECT_EQ(sound->clip.data().get(), &art::gunShot(level));
        // Comparing with the guns before it covers each pair once, 45 pairs for ten guns.
        for (int other = 0; other < level; ++other) {
            EXPECT_NE(art::gunShot(level).samples, art::gunShot(other).samples);
            EXPECT_NE(art::gunIcon(level).pixels, art::gunIcon(other).pixels);
            EXPECT_NE(art::gunModel(level).mesh.positions, art::gunModel(other).mesh.positions);
        }
        // The set drops repeated pointers, so two guns sharing an icon texture would leave it
        // smaller than the gun count.
        icons.insert(GamePlay::agent->weapons[size_t(level)].texture.get());
    }
    EXPECT_EQ(icons.size(), size_t(art::GUN_COUNT));
    EXPECT_EQ(GamePlay::agent->weapons.size(), size_t(art::GUN_COUNT));
    // The power is still 0 here, so the panel must show the first gun's icon.
    EXPECT_EQ(GamePlay::agent->currentWeapon->mainTexture(),
              GamePlay::agent->weapons[0].texture.get());
}

}  // namespace
