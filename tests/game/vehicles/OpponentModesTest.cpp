// Computer cars as targets: recycling in smash and crash and shooting, the
// cars let past unharmed in shooting, the marker's size, bumps between
// cars, gates taken by rivals, and the marker shape of each target colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/looks/OppTextureManager.h"
#include "tests/game/vehicles/RaceFixture.h"

using namespace bendway;
using engine::GameObject;
using engine::Vec3;

namespace {

// The player is a bare Vehicle whose lap distance stays where the tests put it.
// GamePlay::playerStandIn is static and points into this test's world, so it is cleared before the
// base fixture is torn down and no later test finds a dangling pointer.
struct OpponentModesTest : vehicletests::RaceFixture {
    static constexpr float MID_LAP = 5000;
    Vehicle* me = nullptr;

    void SetUp() override {
        RaceFixture::SetUp();
        race->minX = -9;
        race->maxX = 9;
        // A lap this long keeps 5000 plus or minus a few hundred on the first lap, which is why
        // putAt can give distance and currDistance the same value.
        race->lapLength = 100000;
        me = &world.createObject("PlayerStandIn").addComponent<Vehicle>();
        // Mid-lap, clear of the lap line's border.
        me->distance = me->currDistance = MID_LAP;
        GamePlay::playerStandIn = me;
    }
    void TearDown() override {
        GamePlay::playerStandIn = nullptr;
        RaceFixture::TearDown();
    }

    // The type lives in two places, the race field and the stored preference, and both must agree.
    // Call this before the car's first step, since its setup depends on the type.
    void mode(int type) {
        race->gameType = type;
        world.prefs().setInt(keys::GAME_TYPE, type);
    }

    // A car with a trigger box, a body, a marker holding one shape per colour.
    Opponent& makeCar(float x, float z, int type = 0) {
        Opponent* o = nullptr;
        world.build([&] {
            GameObject& car = world.createObject("Car");
            car.transform().setPosition({x, 0, z});
            // The box reaches 1 to each side, 2 to the front and back, and from the ground up to
            // 1, so two cars 2 apart in z still overlap.
            car.addComponent<engine::BoxCollider>(Vec3(0, 0.5f, 0), Vec3(2, 1, 4)).isTrigger = true;
            o = &car.addComponent<Opponent>();
            o->type = type;
            o->center = &world.createObject("Center", &car.transform());
            o->body = &world.createObject("Body", &o->center->transform());
            o->actualMaterial = engine::Material::make({1, 1, 1, 1});
            o->body->addComponent<engine::MeshRenderer>(nullptr, o->actualMaterial);
            o->pointer = &world.createObject("Pointer", &car.transform());
            // The order matters: the shape for colour c becomes child c - 1 of the marker, and the
            // marker test looks it up by that index.
            for (int c = 1; c <= 5; ++c)
                world.createObject("Shape" + std::to_string(c), &o->pointer->transform());
            o->dashEffectTemplate = {"Flash", [](engine::World& w) -> GameObject& {
                                         return w.createObject("Flash");
                                     }};
            o->blackMaterial = engine::Material::make({0, 0, 0, 1});
            auto& looks = car.addComponent<OppTextureManager>();
            looks.body = o->body->getComponent<engine::MeshRenderer>();
            looks.pointer = o->pointer;
            looks.textures = {vehicletests::solidTexture(1), vehicletests::solidTexture(2)};
            o->distance = o->currDistance = MID_LAP + z;
        });
        return *o;
    }
    // Puts a car at a world z for this step, with the lap distance to match.
    static void putAt(Vehicle& car, float z) {
        // With the player at 5000, z is also the lead over the player: -50.5 gives 4949.5. Only x
        // is kept; the height goes back to 0.
        car.distance = car.currDistance = MID_LAP + z;
        car.transform().setPosition({car.transform().position().x, 0, z});
    }
    int count(const std::string& name) {
        int n = 0;
        for (auto& o : world.objects()) n += o->name() == name && !o->isDestroying();
        return n;
    }
};

TEST_F(OpponentModesTest, TargetCarsLeftBehindComeBackAheadFreshAndCollidable) {
    for (int type : {GameType::SMASH_AND_CRASH, GameType::SHOOTING}) {
        SCOPED_TRACE(type);
        mode(type);
        Opponent& car = makeCar(3, 0);
        Opponent& traffic = makeCar(-3, 0, 1);
        steps(1);
        for (int round = 0; round < 12; ++round) {
            // Each round spoils what recycling has to restore: black body, collider off, model
            // hidden, health 0. Twelve rounds sample the landing place, which may lie anywhere
            // from 50 to 149 ahead.
            car.damageCar();
            car.health = 0;
            car.hideVehicle();
            putAt(car, -50.5f);
            putAt(traffic, -60);
            car.manageSCType();
            traffic.manageSCType();
            const float ahead = car.distance - me->distance;
            EXPECT_GE(ahead, 50);
            EXPECT_LE(ahead, 149);
            EXPECT_TRUE(car.getComponent<engine::Collider>()->enabled());
            EXPECT_TRUE(car.center->activeSelf());
            EXPECT_EQ(car.transform().position().y, 0);
            EXPECT_EQ(car.health, car.actualHealth) << "whole again, so it drives up to pace";
            EXPECT_EQ(car.body->getComponent<engine::MeshRenderer>()->material->color,
                      engine::Color(1, 1, 1, 1));
            EXPECT_EQ(traffic.distance, MID_LAP - 60) << "traffic is not recycled";
        }
        // 50 behind is not yet far enough.
        putAt(car, -49.5f);
        car.manageSCType();
        EXPECT_EQ(car.distance, MID_LAP - 49.5f);
    }
}

TEST_F(OpponentModesTest, ACarPassedUnharmedBreaksTheSeriesOnceUntilItComesBack) {
    mode(GameType::SHOOTING);
    Opponent& car = makeCar(0, 150);
    steps(1);
    // A count other than 0, so that a reset shows. The flag goes to 1 in range and to 2 once the
    // car is behind the player, and the change to 2 is what clears the count.
    race->seriesDestroyedCount = 5;
    struct Step {
        float z;
        int flag, series;
    };
    // Out of range, in range, past the player.
    for (const Step& s : std::vector<Step>{{150, 0, 5}, {60, 1, 5}, {-1, 2, 0}}) {
        putAt(car, s.z);
        car.manageShootingType();
        EXPECT_EQ(car.shootableFlag, s.flag) << s.z;
        EXPECT_EQ(race->seriesDestroyedCount, s.series) << s.z;
    }
    // The count is set again while the flag stands at 2; a second reset would not leave the 4 in
    // place.
    race->seriesDestroyedCount = 4;
    putAt(car, -10);
    car.manageShootingType();
    EXPECT_EQ(race->seriesDestroyedCount, 4) << "a miss counts once";
    putAt(car, -51);
    car.manageShootingType();
    EXPECT_EQ(car.shootableFlag, 0) << "recycled: a new car to shoot";
    // The recycled car comes through the range and past the player once more. The 4 kept so far
    // drops to 0, so the flag was really armed again.
    putAt(car, 40);
    car.manageShootingType();
    putAt(car, -1);
    car.manageShootingType();
    EXPECT_EQ(race->seriesDestroyedCount, 0);

    // A car whose collider is off (shot, flying) is not tracked.
    Opponent& gone = makeCar(2, 150);
    steps(1);
    gone.hideVehicle();
    putAt(gone, 30);
    gone.manageShootingType();
    EXPECT_EQ(gone.shootableFlag, 0);
}

TEST_F(OpponentModesTest, MarkerGrowsWithDistanceFromTheRaceUpToFourTimes) {
    mode(GameType::SHOOTING);
    Opponent& car = makeCar(0, 0);
    steps(1);
    // Set after the first step because Start copies the marker's own scale into this field. The
    // factor is the distance over 70, held between 1 and 4: 140 gives 2, and 500 would give about
    // 7 but stays at 4.
    car.pointerScale = {1, 2, 1};
    for (auto [z, factor] : std::vector<std::pair<float, float>>{
             {10, 1}, {70, 1}, {140, 2}, {-140, 2}, {280, 4}, {500, 4}}) {
        putAt(car, z);
        // At -140 the same call also recycles the car, yet the size follows the place it had when
        // the call began.
        car.manageShootingType();
        EXPECT_NEAR(car.pointer->transform().localScale().y, 2 * factor, 1e-4) << z;
    }
}

TEST_F(OpponentModesTest, ACarRunningIntoOneAheadTakesItsSpeedAndAFlash) {
    for (auto [type, share] : std::vector<std::pair<int, float>>{{GameType::LAP_RACE, 0.6f},
                                                                {GameType::POLICE_CHASE, 0.8f},
                                                                {GameType::SMASH_AND_CRASH, 0.6f},
                                                                {GameType::SHOOTING, 0.6f}}) {
        SCOPED_TRACE(type);
        mode(type);
        race->raceStatus = RaceStatus::NOT_STARTED;  // speeds stay as set
        Opponent& behind = makeCar(0, 500);
        // The boxes overlap from the start, 498 to 502 against 500 to 504 in z and by 1.5 in x, so
        // one step is enough for the bump.
        Opponent& ahead = makeCar(0.5f, 502);
        behind.speed.z = 1;
        ahead.speed.z = 0.5f;
        const int flashes = count("Flash");
        steps(1);
        // The share applies to the speed of the car ahead: 0.5 gives 0.3, or 0.4 in a police
        // chase.
        EXPECT_NEAR(behind.speed.z, 0.5f * share, 1e-5);
        EXPECT_EQ(ahead.speed.z, 0.5f);
        EXPECT_EQ(count("Flash"), flashes + 1);
        world.destroy(&behind.gameObject());
        world.destroy(&ahead.gameObject());
        steps(1);
    }
}

TEST_F(OpponentModesTest, SmashTargetsShowTheMarkerShapeOfTheirColour) {
    mode(GameType::SMASH_AND_CRASH);
    Opponent& car = makeCar(0, 40);
    steps(1);
    auto& looks = *car.getComponent<OppTextureManager>();
    int targetsSeen = 0;
    for (int colour = 1; colour <= 5; ++colour) {
        race->targetColor = colour;
        for (int draw = 0; draw < 20; ++draw) {
            looks.SetRandomTexture();
            const bool target = looks.number == colour;
            EXPECT_EQ(car.pointer->activeSelf(), target);
            if (!target) continue;
            ++targetsSeen;
            // Colour 3 must show child 2 and hide the other four.
            const auto& shapes = car.pointer->transform().children();
            for (size_t i = 0; i < shapes.size(); ++i)
                EXPECT_EQ(shapes[i]->gameObject().activeSelf(), int(i) == colour - 1) << colour;
        }
    }
    // Draws of another colour skip the shape check, so without this floor the test could pass with
    // no shape ever looked at.
    EXPECT_GT(targetsSeen, 5);
}

}  // namespace
