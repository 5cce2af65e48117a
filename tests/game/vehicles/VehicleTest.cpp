/*
 * Steps a small world by hand and checks how a vehicle keeps its distance, lap, finish and rank
 * marker, and how road signs ride past. A test car is given a fixed forward speed in units per
 * step, so an expected distance is simply steps times speed, counted from the arch on a lap of
 * 1000. The tests set the shared race object (pause, laps, game type, time) before stepping, since
 * the vehicles and signs react to it during the step. Placement on the road is called directly,
 * without a step.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/vehicles/SignBoard.h"
#include "game/vehicles/Vehicle.h"
#include "tests/game/vehicles/RaceFixture.h"

using namespace bendway;

namespace {

// Counts its own update hook, so the pause test can tell the hook running from the record
// advancing.
struct CountingVehicle : Vehicle {
    int hooks = 0;

  protected:
    void OnUpdate() override { ++hooks; }
};

struct VehicleTest : vehicletests::RaceFixture {
    // The world owns the car; the reference holds until the car is destroyed. The speed is per
    // step, not per second: 10 covers a lap of 1000 in 100 steps.
    CountingVehicle& makeVehicle(float z, float forward) {
        engine::GameObject& car = world.createObject("Car");
        car.transform().setPosition({0, 0, z});
        auto& v = car.addComponent<CountingVehicle>();
        v.speed.z = forward;
        return v;
    }
};

}  // namespace

TEST_F(VehicleTest, ThreeLapRaceFinishesInTheFrameDistanceReachesThreeLaps) {
    auto& v = makeVehicle(0, 10);
    engine::GameObject& line = world.createObject("RankLine");
    line.addComponent<engine::RectTransform>();
    v.rankLine = &line.addComponent<engine::UiImage>();

    for (int frame = 1; frame <= 299; ++frame) {
        // The game time is set to the step number before the step, so the finishing time can be
        // checked exactly.
        race->gameTime = float(frame);
        world.step();
    }
    EXPECT_EQ(v.reached, Reached::RACING);
    EXPECT_EQ(v.lap, 3);
    // 299 steps of 10 stop one step short of 3000, still on the third lap.
    EXPECT_FLOAT_EQ(v.distance, 2990);
    EXPECT_EQ(v.rankLine->color(), engine::Color(1, 0, 0, 1));
    // The marker shows the place within the lap on a track 600 high and centred on zero: 990 of
    // 1000 gives 594 - 300 = 294.
    EXPECT_FLOAT_EQ(line.getComponent<engine::RectTransform>()->anchoredPosition().y,
                    990.0f / 1000 * 600 - 300);

    // Step 300 brings the distance to exactly 3000, and the lap count and the finish must both
    // change in that same step.
    race->gameTime = 300;
    world.step();
    EXPECT_EQ(v.reached, Reached::FINISHED);
    EXPECT_EQ(v.lap, 4);
    EXPECT_FLOAT_EQ(v.timeTaken, 300);
    // Counted with the lap before the line, so it reads a whole lap once.
    EXPECT_FLOAT_EQ(v.currDistance, 1000);
    EXPECT_EQ(v.rankLine->color(), engine::Color(0, 0, 1, 1));

    // The time is taken once: a later step with a newer game time must leave it at 300.
    race->gameTime = 301;
    world.step();
    EXPECT_FLOAT_EQ(v.timeTaken, 300);
}

TEST_F(VehicleTest, KnockedOutCarNeverFinishes) {
    auto& v = makeVehicle(0, 10);
    v.isKnockedOut = 1;
    // 310 steps of 10 make 3100, past the third lap, so the lap reads 4 while the finish is
    // withheld.
    steps(310);
    EXPECT_EQ(v.lap, 4);
    EXPECT_EQ(v.reached, Reached::RACING);
}

TEST_F(VehicleTest, GridCarBehindTheArchStaysOnLapOne) {
    // Distance is measured from the arch: a car at 10 with the arch at 45 begins at -35, and one
    // step of 5 gives -30.
    arch->transform().setPosition({0, 0, 45});
    auto& v = makeVehicle(10, 5);
    world.step();
    EXPECT_FLOAT_EQ(v.distance, -30);
    EXPECT_EQ(v.lap, 1);
    // From -30, 205 steps of 5 add 1025 and give 995; the next step lands on the line and starts
    // lap two.
    steps(205);  // distance 1000 - 5
    EXPECT_EQ(v.lap, 1);
    world.step();
    EXPECT_FLOAT_EQ(v.distance, 1000);
    EXPECT_EQ(v.lap, 2);
}

TEST_F(VehicleTest, PauseFreezesTheRecordButNotTheHook) {
    auto& v = makeVehicle(0, 10);
    steps(5);
    race->isPaused = 1;
    steps(10);
    // 5 running and 10 paused steps all reach the hook, but the distance stays at the 50 of the
    // first five.
    EXPECT_EQ(v.hooks, 15);
    EXPECT_FLOAT_EQ(v.distance, 50);
    race->isPaused = 0;
    // One step adds one step's worth, 50 to 60: the paused time is not caught up.
    world.step();
    EXPECT_FLOAT_EQ(v.distance, 60);
}

TEST_F(VehicleTest, WheelsSpinWithForwardSpeed) {
    auto& v = makeVehicle(0, 1);
    engine::GameObject& wheels = world.createObject("Wheels");
    engine::GameObject& wheel = world.createObject("Wheel", &wheels.transform());
    // The wheels are the children of this object, so the turn is read from the child and not from
    // the parent.
    v.wheelsParent = &wheels;
    world.step();
    // 1 unit a frame turns each wheel 30 degrees about its own x axis.
    EXPECT_NEAR(wheel.transform().localEulerAngles().x, 30, 1e-3);
}

TEST_F(VehicleTest, RoadPlacementKeepsCarsNearTheLapLineToTheArch) {
    struct Case {
        float archZ, carLapDistance, expectedZ;
    };
    // Near the line a car is placed from the arch: at 900 it has 100 to go, so 100 - 100 = 0.
    // Elsewhere the player's 450 is subtracted: 500 - 450 = 50.
    const Case cases[] = {
        {100, 900, 0},     // 100 before the line: 100 before the arch
        {100, 1000, 100},  // the frame the lap completes: at the arch
        {100, 50, 150},    // 50 past the line: 50 beyond the arch
        {100, 500, 50},    // mid-lap: relative to the player (450)
        {400, 900, 450},   // arch too far ahead: relative to the player
        {0, 50, -400},     // arch already reached: relative to the player
        {299, 250, 549},   // last unit inside both limits
    };
    Player& player = makePlayer();
    player.currDistance = 450;
    auto& car = makeVehicle(0, 0);
    // Placement may change z alone, so x and y start at values other than zero to show a reset.
    // The 7 is overwritten by the first case.
    car.transform().setPosition({3, 1, 7});
    for (const Case& c : cases) {
        arch->transform().setPosition({0, 0, c.archZ});
        car.currDistance = c.carLapDistance;
        car.placeOnRoad();
        engine::Vec3 p = car.transform().position();
        EXPECT_FLOAT_EQ(p.z, c.expectedZ) << c.archZ << " " << c.carLapDistance;
        EXPECT_FLOAT_EQ(p.x, 3);
        EXPECT_FLOAT_EQ(p.y, 1);
    }
}

TEST_F(VehicleTest, SignRidesTowardsThePlayerAndGoesOnceFiftyBehind) {
    race->raceStatus = RaceStatus::NOT_STARTED;  // the player keeps its speed
    Player& player = makePlayer();
    engine::GameObject& sign = world.createObject("Sign");
    sign.addComponent<SignBoard>();
    // The reference turns empty when the sign is destroyed, so it can be tested after the sign has
    // gone.
    engine::Ref<engine::GameObject> alive(sign);
    player.speed.z = 10;

    race->isPaused = 1;
    steps(3);
    EXPECT_FLOAT_EQ(sign.transform().position().z, 0);
    race->isPaused = 0;
    // Five steps of 10 put the sign at exactly -50, which is still kept; the sixth takes it past
    // the limit.
    steps(5);
    ASSERT_TRUE(alive);
    EXPECT_FLOAT_EQ(sign.transform().position().z, -50);
    world.step();
    EXPECT_FALSE(alive);
}

TEST_F(VehicleTest, ASignFromTheRacesPoolGoesBackToItInsteadOfAway) {
    race->raceStatus = RaceStatus::NOT_STARTED;
    Player& player = makePlayer();
    engine::Template sign{"Sign", [](engine::World& w) -> engine::GameObject& {
                              engine::GameObject& g = w.createObject("Sign");
                              g.addComponent<SignBoard>();
                              return g;
                          }};
    // The first take has to build a sign, as none is idle, so the count ends one higher once that
    // sign comes back.
    const int idle = race->trackPool.idleCount();
    engine::Ref<engine::GameObject> alive(
        race->trackPool.take(world, sign, {0, 0, 0}, engine::Quat(1, 0, 0, 0)));
    player.speed.z = 10;
    // The sixth step passes -50, as in the test above, but here the sign must be switched off and
    // kept, not destroyed.
    steps(6);
    ASSERT_TRUE(alive);
    EXPECT_FALSE(alive->activeSelf());
    EXPECT_EQ(race->trackPool.idleCount(), idle + 1);
    // The next bend's sign is the same one, on the road again.
    engine::GameObject& next =
        race->trackPool.take(world, sign, {3, 0, 40}, engine::Quat(1, 0, 0, 0));
    EXPECT_EQ(&next, alive.get());
    EXPECT_TRUE(next.activeInHierarchy());
    EXPECT_EQ(next.transform().position(), engine::Vec3(3, 0, 40));
    // The reused sign must ride again from its new place: 40 - 10 = 30.
    steps(1);
    EXPECT_FLOAT_EQ(next.transform().position().z, 30);
}

// A finish is crossing the line past the last lap; a car that never moves
// never finishes, even in a race of no laps.
TEST_F(VehicleTest, FinishesOnlyByCrossingTheLine) {
    struct Case {
        int totalLaps;
        float forward;
        int frames, reached;
    };
    // At 10 a step a line comes up every 100 steps. With no laps to drive the first line, at 1000,
    // still has to be crossed: 99 steps reach 990 and do not finish.
    const Case cases[] = {
        {0, 0, 300, Reached::RACING},  {3, 0, 300, Reached::RACING},
        {0, 10, 99, Reached::RACING},  {0, 10, 100, Reached::FINISHED},
        {2, 10, 199, Reached::RACING}, {2, 10, 200, Reached::FINISHED},
    };
    for (const Case& c : cases) {
        race->totalLaps = c.totalLaps;
        auto& v = makeVehicle(0, c.forward);
        steps(c.frames);
        EXPECT_EQ(v.reached, c.reached)
            << c.totalLaps << " laps, " << c.forward << " a step, " << c.frames << " steps";
        world.destroy(&v.gameObject());
    }
}

TEST_F(VehicleTest, FinishingAKnockOutRaceDropsTheLastCar) {
    for (int type : {GameType::LAP_RACE, GameType::KNOCK_OUT}) {
        race->gameType = type;
        race->knockOutFlag = 0;
        // A speed of 1000 covers a lap per step, so three steps finish the race.
        auto& v = makeVehicle(0, 1000);
        steps(3);
        EXPECT_EQ(v.reached, Reached::FINISHED);
        EXPECT_EQ(race->knockOutFlag, type == GameType::KNOCK_OUT ? 1 : 0) << type;
    }
}
