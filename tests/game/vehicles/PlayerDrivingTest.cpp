/*
 * Drives one player car through short simulated races and compares its speed, fuel, nitro,
 * steering and end codes with numbers worked out by hand. A test sets the race controller's and
 * the car's fields directly, steps the world, then reads back what the step left in them. The
 * controller outlives the cars, so a loop that builds several must set again whatever an earlier
 * car used up or changed. Most such loops also destroy the car and step once before the next one
 * is built. Expected values are given in accelerations or as fractions of top speed, so they scale
 * with the car.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/vehicles/RaceFixture.h"

using namespace bendway;

namespace {

using PlayerDrivingTest = vehicletests::RaceFixture;

// Top speed and acceleration of a car without a stored speed upgrade, as the first case below
// confirms. The ratio is that of upgraded cars: 2.0 * 0.0013 = 0.0026.
constexpr float STOCK_M = 2.0f;
constexpr float STOCK_A = 0.0026f;

}  // namespace

// The car's number picks its keys, so the number is set in the callback, which runs while the car
// is being built. Setting it on the returned car would be too late, as the values are checked
// without a step in between.
TEST_F(PlayerDrivingTest, UpgradesComeFromTheCarsStoredKeys) {
    struct Case {
        int speed, handling, brake;  // 0: not stored
        float maxSpeed, accel, handlingMul, brakeMul;
    };
    // A stored speed of 50 gives 50 / 17.5 = 2.857 top speed and 0.0037 acceleration. Handling 40
    // gives 2.0 and brake 30 gives 2.25. In the last row 70, 60 and 40 read as 50, 50 and 30, so
    // handling ends at 2.5.
    const Case cases[] = {
        {0, 0, 0, 2.0f, 0.0026f, 1.75f, 20 / 13.33f},
        {50, 40, 30, 50 / 17.5f, 50 / 17.5f * 0.0013f, 2.0f, 30 / 13.33f},
        // Past the garage's top values: read as the top.
        {70, 60, 40, 50 / 17.5f, 50 / 17.5f * 0.0013f, 2.5f, 30 / 13.33f},
    };
    for (const Case& c : cases) {
        // Keys of the previous case would otherwise survive, and a 0 in the table would no longer
        // mean "not stored".
        world.prefs().deleteAll();
        if (c.speed) world.prefs().setInt(keys::numbered(keys::SPEED_PERCENT, 3), c.speed);
        if (c.handling) world.prefs().setInt(keys::numbered(keys::HANDLING_PERCENT, 3), c.handling);
        if (c.brake) world.prefs().setInt(keys::numbered(keys::BRAKE_PERCENT, 3), c.brake);
        // Another car's upgrades must not count.
        world.prefs().setInt(keys::numbered(keys::SPEED_PERCENT, 1), 99);
        Player& p = makePlayer([](Player& p) { p.number = 3; });
        EXPECT_FLOAT_EQ(p.maxSpeed, c.maxSpeed);
        EXPECT_FLOAT_EQ(p.acceleration, c.accel);
        // Handling and brakes land on the race controller, not on the car, so building a car
        // overwrites whatever a test put there before.
        EXPECT_FLOAT_EQ(race->handlingMultiplier, c.handlingMul);
        EXPECT_NEAR(race->brakeMultiplier, c.brakeMul, 1e-6);
        // Cars of earlier cases are still in the world here; the newest one has to be the
        // registered player.
        EXPECT_EQ(GamePlay::player.get(), &p);
    }
}

// Building the car is enough to move the arch, no step is needed. Only z changes, from 300 to 45;
// x and y stay as they were placed.
TEST_F(PlayerDrivingTest, CarPutsTheLapArchAheadOfItself) {
    arch->transform().setPosition({2, 5, 300});
    Player& p = makePlayer();
    (void)p;
    EXPECT_EQ(arch->transform().position(), engine::Vec3(2, 5, 45));
}

// With nitro the limit is 1.5 times top speed: 35 gives 2.0 and so 3.0, 50 gives 2.857 and so
// 4.286. For 70 it would be 4.0 * 1.5 = 6.0, which the fixed cap cuts to 5.5.
TEST_F(PlayerDrivingTest, NitroFromStandstillIsCappedAndBurnsEveryThrottleFrame) {
    struct Case {
        int speedPercent;
        float ceiling;  // where gaining stops: 1.5 M, at most 5.5
    };
    // The garage tops speed at 50, so the 5.5 cap is reached by a car made
    // faster than any stored value makes it.
    for (Case c : {Case{35, 3.0f}, Case{50, 1.5f * 50 / 17.5f}, Case{70, 5.5f}}) {
        world.prefs().setInt(keys::numbered(keys::SPEED_PERCENT, 1), c.speedPercent);
        Player& p = makePlayer();
        // Written after the build, because the stored 70 has been read as 50 by then. The car gets
        // 70 / 17.5 = 4.0 and keeps the usual ratio of acceleration to top speed.
        if (c.speedPercent > 50) {
            p.maxSpeed = c.speedPercent / 17.5f;
            p.acceleration = p.maxSpeed * 0.0013f;
        }
        race->inputVertical = 1;
        // Enough for the whole run: 610 frames at 0.3 take 183, so the nitro never runs out and
        // fuel is never needed.
        race->nitro = 1000;
        race->fuel = 105;
        steps(600);
        EXPECT_GE(p.speed.z, c.ceiling - 1e-4f) << c.speedPercent;
        // The last gain can start just below the ceiling and carry the speed past it by one
        // frame's worth, six accelerations at most, but not past 5.5.
        EXPECT_LE(p.speed.z, std::min(c.ceiling + 6 * p.acceleration, 5.5f)) << c.speedPercent;
        float held = p.speed.z;
        steps(10);
        // Throttle and nitro are still on, yet the speed neither creeps up nor falls back once the
        // ceiling is reached.
        EXPECT_FLOAT_EQ(p.speed.z, held);
        // The burn goes on after the gain has stopped: 600 + 10 frames leave 1000 - 183 = 817. The
        // tolerance absorbs float error summed over the frames.
        EXPECT_NEAR(race->nitro, 1000 - 0.3f * 610, 0.05f);
        EXPECT_FLOAT_EQ(race->fuel, 105);
        world.destroy(&p.gameObject());
        world.step();
    }
}

TEST_F(PlayerDrivingTest, AboveTopSpeedWithoutNitroTheCarComesBackDown) {
    struct Case {
        float throttle, drop;
    };
    // Coasting loses the acceleration times the stock brake multiplier, about 0.0039, while
    // holding the throttle loses ten accelerations, 0.026. So 3.0 becomes 2.9961 or 2.974 after
    // one step.
    for (Case c : {Case{0, STOCK_A * 20 / 13.33f}, Case{1, 10 * STOCK_A}}) {
        Player& p = makePlayer();
        race->nitro = 0;
        race->inputVertical = c.throttle;
        p.speed.z = 3.0f;
        world.step();
        EXPECT_NEAR(p.speed.z, 3.0f - c.drop, 1e-6) << c.throttle;
        // The pitch is taken from the speed after the drop, for example 2 + 2.974 = 4.974 at full
        // throttle.
        EXPECT_FLOAT_EQ(p.carSound->pitch, c.throttle * 2 + p.speed.z);
        world.destroy(&p.gameObject());
        world.step();
    }
}

TEST_F(PlayerDrivingTest, FuelBurnsOnePercentOfSpeedOnlyInTheRaces) {
    // The loop relies on the mode codes being consecutive from the first to the last.
    for (int type = GameType::LAP_RACE; type <= GameType::SHOOTING; ++type) {
        race->gameType = type;
        race->fuel = 105;
        Player& p = makePlayer();
        race->inputVertical = 1;
        p.speed.z = 1.0f;  // half top speed gains a
        world.step();
        const bool lapRace = type == GameType::LAP_RACE || type == GameType::KNOCK_OUT;
        // The burn uses the speed after the gain: 1.0026 * 0.01 = 0.010026, leaving 104.98997. The
        // half-speed gain differs between modes, but that does not matter where no fuel is burnt.
        float expected = lapRace ? 105 - (1.0f + STOCK_A) * 0.01f : 105.0f;
        EXPECT_NEAR(race->fuel, expected, 1e-5) << type;
        world.destroy(&p.gameObject());
        world.step();
    }
}

TEST_F(PlayerDrivingTest, EmptyTankCoastsToAStopAndEndsWithCode2) {
    Player& p = makePlayer();
    race->inputVertical = 1;
    // Less than the 0.01 one frame burns at this speed, so the first step has to stop at exactly
    // zero and not go below. That step still gains speed.
    race->fuel = 0.005f;
    p.speed.z = 1.0f;
    world.step();
    EXPECT_EQ(race->fuel, 0);
    int frames = 0;
    // The end code may not appear while the car still rolls. The frame limit keeps a car that
    // never stops from hanging the test.
    while (p.speed.z > 0 && frames < 1000) {
        EXPECT_EQ(p.reached, Reached::RACING);
        world.step();
        ++frames;
    }
    EXPECT_EQ(p.speed.z, 0);
    EXPECT_EQ(p.reached, Reached::OUT_OF_FUEL);
    // Speed is 1.0026 when the tank is empty and falls by about 0.0039 a frame, which makes some
    // 257 frames. The tolerance allows for where the last partial frame falls.
    EXPECT_NEAR(frames, (1.0f + STOCK_A) / (STOCK_A * 20 / 13.33f), 1.5);
}

TEST_F(PlayerDrivingTest, AFinishedCarKeepsItsResultWhenItRunsDryAfterwards) {
    Player& p = makePlayer();
    world.step();  // started: the record is reset
    p.reached = Reached::FINISHED;
    race->inputVertical = 1;
    race->fuel = 0.005f;
    // At this speed the fuel lasts a few frames; the car then coasts down from a low speed well
    // within 300 steps. Running dry must not overwrite the result set above.
    p.speed.z = 0.01f;
    for (int i = 0; i < 300 && p.speed.z > 0; ++i) world.step();
    EXPECT_EQ(p.speed.z, 0);
    EXPECT_EQ(p.reached, Reached::FINISHED);
}

// A quarter of the top speed of 2.0 is 0.5. Reverse may overshoot that by less than ten
// accelerations, so the speed ends between -0.526 and -0.5. Steering is held all the time, yet x
// stays exactly 0.
TEST_F(PlayerDrivingTest, ReversingStopsNearAQuarterOfTopSpeedAndDoesNotSlide) {
    Player& p = makePlayer();
    race->inputVertical = -1;
    race->inputHorizontal = 1;
    steps(100);
    EXPECT_LE(p.speed.z, -0.25f * STOCK_M);
    EXPECT_GT(p.speed.z, -0.25f * STOCK_M - 10 * STOCK_A);
    EXPECT_EQ(p.transform().position().x, 0);
}

TEST_F(PlayerDrivingTest, ThrottleGainFollowsTheBandOfEachMode) {
    struct Case {
        int type;
        float fraction;  // of top speed before the frame
        float gain;      // in accelerations
    };
    // The fractions sit on and just below the band edges; an edge belongs to the band above it. In
    // the lap race 0.29 gains six accelerations and 0.3 gains one, so 0.6 becomes 0.6026. Smash
    // mode still gains one at 0.6, and shooting leaves the six at 0.4.
    const Case cases[] = {
        {GameType::LAP_RACE, 0.0f, 6},
        {GameType::LAP_RACE, 0.29f, 6},
        {GameType::LAP_RACE, 0.3f, 1},
        {GameType::LAP_RACE, 0.6f, 0.75f},
        {GameType::LAP_RACE, 0.7f, 0.75f},
        {GameType::LAP_RACE, 0.9f, 0.3f},
        {GameType::LAP_RACE, 0.95f, 0.3f},
        {GameType::LAP_RACE, 1.0f, 0},
        {GameType::KNOCK_OUT, 0.5f, 1},
        {GameType::POLICE_CHASE, 0.65f, 0.75f},
        {GameType::SMASH_AND_CRASH, 0.29f, 6},
        {GameType::SMASH_AND_CRASH, 0.3f, 1},
        {GameType::SMASH_AND_CRASH, 0.6f, 1},
        {GameType::SMASH_AND_CRASH, 0.7f, 0.05f},
        {GameType::SMASH_AND_CRASH, 0.9f, 0.05f},
        {GameType::SMASH_AND_CRASH, 1.0f, 0},
        {GameType::SHOOTING, 0.39f, 6},
        {GameType::SHOOTING, 0.4f, 0.5f},
        {GameType::SHOOTING, 0.7f, 0.05f},
        {GameType::SHOOTING, 1.0f, 0},
    };
    for (const Case& c : cases) {
        race->gameType = c.type;
        Player& p = makePlayer();
        race->inputVertical = 1;
        // Nitro would replace the banded gain, and fuel burnt by earlier cases is topped up, so
        // the throttle alone decides the result.
        race->nitro = 0;
        race->fuel = 105;
        float before = c.fraction * p.maxSpeed;
        p.speed.z = before;
        world.step();
        EXPECT_NEAR(p.speed.z - before, c.gain * p.acceleration, 1e-6)
            << "type " << c.type << " at " << c.fraction;
        world.destroy(&p.gameObject());
        world.step();
    }
}

TEST_F(PlayerDrivingTest, SteeringYawIsLimitedAndHalvedUnderTilt) {
    struct Case {
        CONTROLS_TYPE control;
        float speed, steer, rotY;
    };
    // The rows fit steer * speed * 5 under touch and half that under tilt, limited to 10 either
    // way. Touch at 2 and 2 would give 20 and is cut to 10; tilt at 1.5 and -2 gives -7.5 uncut.
    const Case cases[] = {
        {CONTROLS_TYPE::Touch, 1.0f, 1.0f, 5.0f},    {CONTROLS_TYPE::Tilt, 1.0f, 1.0f, 2.5f},
        {CONTROLS_TYPE::Touch, 2.0f, 2.0f, 10.0f},   {CONTROLS_TYPE::Tilt, 2.0f, 2.0f, 10.0f},
        {CONTROLS_TYPE::Touch, 2.0f, -2.0f, -10.0f}, {CONTROLS_TYPE::Tilt, 1.5f, -2.0f, -7.5f},
    };
    for (const Case& c : cases) {
        race->control_type = c.control;
        Player& p = makePlayer();
        race->inputVertical = 0;
        race->inputHorizontal = c.steer;
        // Both multipliers are written after the car is built, since building it fills them from
        // the stored upgrades.
        race->brakeMultiplier = 0;  // coasting keeps the speed
        race->handlingMultiplier = 1.75f;
        p.speed.z = c.speed;
        world.step();
        EXPECT_FLOAT_EQ(p.rotY, c.rotY);
        // One step moves the car by a share of handling times steer. The share grows with speed
        // and stops at 1, so the car cannot go past that target.
        float slide =
            1.75f * c.steer * std::min(1.0f, float(engine::STEP_SECONDS) * 5 * c.speed / 2);
        EXPECT_NEAR(p.transform().position().x, slide, 1e-5);
        // The visible inner car turns towards the yaw gradually, so it gets time to settle.
        steps(120);
        float yaw = p.innerCar->transform().eulerAngles().y;
        // Angles are compared modulo a full turn: a yaw of 350 and a target of -10 differ by 360,
        // which counts as 0.
        EXPECT_NEAR(std::remainder(yaw - c.rotY, 360.0f), 0, 0.05) << c.rotY;
        world.destroy(&p.gameObject());
        world.step();
    }
}

TEST_F(PlayerDrivingTest, SideCrashHoldsTheCarUntilResumedOnTheRoadCentre) {
    Player& p = makePlayer();
    race->inputVertical = 1;
    race->inputHorizontal = 1;
    p.transform().setPosition({6, 0, 0});
    p.speed.z = 1.0f;
    Player::sideHitFlag = 1;
    world.step();
    // The step clears the controller's own input field, so the throttle has to be set again after
    // a crash.
    EXPECT_EQ(race->inputVertical, 0);  // throttle ignored: the car coasts
    EXPECT_LT(p.speed.z, 1.0f);
    EXPECT_EQ(p.transform().position().x, 6);

    auto black = engine::Material::make({0, 0, 0, 1});
    p.body->getComponent<engine::MeshRenderer>()->material = black;
    // This value lets the car go within one step: it returns to x = 0, gets its own material back
    // in place of the black one, and the flag moves on to 3.
    Player::sideHitFlag = -2;
    world.step();
    EXPECT_EQ(Player::sideHitFlag, 3);
    EXPECT_EQ(p.transform().position().x, 0);
    EXPECT_EQ(p.body->getComponent<engine::MeshRenderer>()->material, p.actualMaterials);
}

// Five opponents and the player make six cars, so rank 6 is last. With rank 5 the call stays
// pending in the flag; once the last car answers it, the flag is cleared and one opponent fewer is
// counted.
TEST_F(PlayerDrivingTest, LastPlaceDropsOutWhenCalledAndStopsWithCode3) {
    race->gameType = GameType::KNOCK_OUT;
    race->totalOpponents = 5;
    Player& p = makePlayer();
    race->inputVertical = 1;
    p.speed.z = 1.0f;
    p.rank = 5;  // not last: nothing happens
    race->knockOutFlag = 1;
    world.step();
    EXPECT_EQ(p.isKnockedOut, 0);
    EXPECT_EQ(race->knockOutFlag, 1);

    p.rank = 6;
    world.step();
    EXPECT_EQ(p.isKnockedOut, 1);
    EXPECT_EQ(race->totalOpponents, 4);
    EXPECT_EQ(race->knockOutFlag, 0);
    // Knocked out, the throttle no longer drives: the car coasts to a stop.
    int frames = 0;
    while (p.reached == Reached::RACING && frames++ < 1000) world.step();
    EXPECT_EQ(p.speed.z, 0);
    EXPECT_EQ(p.reached, Reached::KNOCKED_OUT);
}

// The player's own knock-out says so, as a rival's does.
TEST_F(PlayerDrivingTest, DroppingOutPopsUpTheKnockedOutLabel) {
    race->gameType = GameType::KNOCK_OUT;
    race->totalOpponents = 5;
    // The template holds a builder, run when the label is popped up. The lookup below depends on
    // the builder giving the object this name.
    race->koLabelTemplate = {"KoLabel", [](engine::World& w) -> engine::GameObject& {
                                 engine::GameObject& o = w.createObject("KoLabel");
                                 o.addComponent<engine::RectTransform>();
                                 o.addComponent<engine::Text>();
                                 return o;
                             }};
    Player& p = makePlayer();
    p.rank = 6;
    race->knockOutFlag = 1;
    world.step();
    ASSERT_EQ(p.isKnockedOut, 1);
    engine::GameObject* label = world.find("KoLabel");
    ASSERT_TRUE(label);
    auto* text = label->getComponent<engine::Text>();
    EXPECT_EQ(text->text(), "knocked-out");
    EXPECT_EQ(text->color(), engine::Color(1, 0, 0, 1));
}

// Until a name is chosen the player races, and shows on the board, as "You".
TEST_F(PlayerDrivingTest, NameComesFromTheStoreAndIsYouUntilChosen) {
    struct Case {
        const char* stored;  // nullptr: never stored
        const char* name;
    };
    const Case cases[] = {{nullptr, "You"}, {"", "You"}, {"Lucía", "Lucía"}};
    for (const Case& c : cases) {
        world.prefs().deleteAll();
        // A null pointer skips the write, so after the wipe above the key is really absent. The
        // accented name has to come back byte for byte.
        if (c.stored) world.prefs().setString(keys::PLAYER_NAME, c.stored);
        Player& p = makePlayer();
        world.step();  // read as the car starts
        EXPECT_EQ(p.name, c.name) << (c.stored ? c.stored : "(none)");
        world.destroy(&p.gameObject());
        world.step();
    }
}
