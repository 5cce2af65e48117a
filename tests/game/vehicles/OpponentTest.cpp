// Computer cars against a stand-in player record at the origin: the race
// controller stands still with its fields set directly, so each car is
// placed at its lap distance (the player's is 0).
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/hud/UIFadeOut.h"
#include "game/vehicles/Opponent.h"
#include "tests/game/vehicles/RaceFixture.h"

using namespace bendway;
using engine::GameObject;
using engine::Vec3;

namespace {

// The player's record stays at distance 0 unless a test moves it, so a car's lap distance is also
// its lead. The stored preference stays at lap race even where a test changes race->gameType,
// unless it sets both. The pointer to the player is static, so TearDown clears it before the world
// goes.
struct OpponentTest : vehicletests::RaceFixture {
    Vehicle* me = nullptr;

    void SetUp() override {
        RaceFixture::SetUp();
        race->minX = -9;
        race->maxX = 9;
        me = &world.createObject("PlayerStandIn").addComponent<Vehicle>();
        GamePlay::playerStandIn = me;
        world.prefs().setInt(keys::GAME_TYPE, GameType::LAP_RACE);
    }

    void TearDown() override {
        GamePlay::playerStandIn = nullptr;
        RaceFixture::TearDown();
    }

    // A car standing still (no top speed) at lap distance z, lane x.
    Opponent& makeCar(float x, float z, const std::string& name = "Car") {
        Opponent* o = nullptr;
        world.build([&] {
            GameObject& car = world.createObject(name);
            car.transform().setPosition({x, 0, z});
            o = &car.addComponent<Opponent>();
            o->name = name;
            o->rank = 1;
        });
        return *o;
    }

    // A car with its floating label and plate, the plate inside the label.
    Opponent& makeLabelledCar(float x, float z, const std::string& name) {
        Opponent* o = nullptr;
        world.build([&] {
            o = &makeCar(x, z, name);
            GameObject& label = world.createObject("Label", &o->transform());
            label.transform().setLocalPosition({0, 2, 0});
            o->positionLabel = &label.addComponent<engine::TextMesh>();
            GameObject& plate = world.createObject("Plate", &label.transform());
            plate.transform().setLocalScale({1, 0.4f, 2});
            o->positionLabelBg = &plate;
        });
        return *o;
    }

    // Puts the car at a lap distance at once (the road placement reads the
    // lap distance of the step before).
    static void putAt(Vehicle& o, float d) {
        // Laps are 1000 long here: 1234 becomes lap 2 with 234 on it. The cast cuts towards 0, so
        // a car just behind the start, at -10, stays on lap 1 with -10.
        o.distance = d;
        o.lap = int(d / 1000) + 1;
        o.currDistance = d - 1000.0f * float(o.lap - 1);
    }

    // The target speed the car aims for: with a free acceleration state and
    // a huge acceleration, one step of the model lands on it.
    float targetSpeed(Opponent& o, float startSpeed = 0) {
        // States 0 and 1 work out the acceleration anew in manageSpeed and would overwrite the
        // 1000; state 2 leaves it as given. The step does not overshoot, so it lands on the target
        // from above as well.
        o.chaseFlag = 2;
        o.acceleration = 1000;
        o.speed.z = startSpeed;
        o.manageSpeed();
        return o.speed.z;
    }
};

}  // namespace

// At a gap of 100, lap race and knock-out shift the target by 0.05 of the top speed, and a huge
// lead brings it down to half. Police chase shifts it by 0.1 and also nudges the car in z. Smash
// and crash and shooting keep the full top speed.
TEST_F(OpponentTest, TargetSpeedFollowsTheGapToThePlayerByGameType) {
    struct Case {
        int gameType;
        float ahead;  // lap distance of the car beyond the player's + 20
        int knockedOut;
        float target;  // as a share of the top speed
        float zNudge;
    };
    const Case cases[] = {
        {GameType::LAP_RACE, 0, 0, 1.0f, 0},
        {GameType::LAP_RACE, 100, 0, 0.95f, 0},
        {GameType::LAP_RACE, -100, 0, 1.05f, 0},
        {GameType::KNOCK_OUT, 100, 0, 0.95f, 0},
        {GameType::LAP_RACE, 5000, 0, 0.5f, 0},
        {GameType::LAP_RACE, -100, 1, 0.0f, 0},
        {GameType::POLICE_CHASE, 100, 0, 0.9f, -0.1f},
        {GameType::POLICE_CHASE, -100, 0, 1.1f, 0.1f},
        {GameType::POLICE_CHASE, 0, 0, 1.0f, 0},
        {GameType::SMASH_AND_CRASH, -100, 0, 1.0f, 0},
        {GameType::SHOOTING, 1000, 0, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType) + ", ahead " + std::to_string(c.ahead));
        race->gameType = c.gameType;
        Opponent& o = makeCar(0, 50);
        o.maxSpeed = 2;
        o.distance = 20 + c.ahead;
        o.isKnockedOut = c.knockedOut;
        // Both ways in: from below and from above the target.
        EXPECT_NEAR(targetSpeed(o, 0), 2 * c.target, 1e-5f);
        // Checked between the two calls because each one nudges the car: with a lead of 100 a
        // police chase car stands at 49.9 now and would be at 49.8 after the second.
        EXPECT_NEAR(o.transform().position().z, 50 + c.zNudge, 1e-5f);
        EXPECT_NEAR(targetSpeed(o, 100), 2 * c.target, 1e-5f);
        // The gap counts from a point 20 ahead of the player: a car at 120 gives 0 - 120 + 20 =
        // -100.
        EXPECT_FLOAT_EQ(o.distanceFromPlayer, -c.ahead);
    }
}

TEST_F(OpponentTest, AccelerationByChaseState) {
    Opponent& o = makeCar(0, 50);
    o.maxSpeed = 1;
    o.distance = 20;  // target 1

    // Normal: 0.003 of the top speed, three times that while slow.
    o.manageSpeed();
    // The field keeps the plain 0.003; the tripling for a slow car goes into the speed alone, so 0
    // becomes 0.009.
    EXPECT_FLOAT_EQ(o.acceleration, 0.003f);
    EXPECT_FLOAT_EQ(o.speed.z, 0.009f);
    o.speed.z = 0.5f;
    o.manageSpeed();
    EXPECT_FLOAT_EQ(o.speed.z, 0.503f);

    // Keeping pace behind its target: the player's speed, 0.03 of it per step.
    o.distance = -80;  // target 1.05, above the top speed
    o.chaseFlag = 1;
    me->speed.z = 0.6f;
    o.speed.z = 0.5f;
    o.manageSpeed();
    EXPECT_FLOAT_EQ(o.acceleration, 0.018f);
    EXPECT_FLOAT_EQ(o.speed.z, 0.518f);
    // A player slower than 0.4 counts as stopped: the target and with it the
    // acceleration drop to 0, so the speed holds.
    me->speed.z = 0.3f;
    o.manageSpeed();
    EXPECT_FLOAT_EQ(o.acceleration, 0);
    EXPECT_FLOAT_EQ(o.speed.z, 0.518f);

    // A wreck never speeds up.
    o.chaseFlag = 0;
    o.health = 0;
    o.speed.z = 0.2f;
    o.manageSpeed();
    EXPECT_FLOAT_EQ(o.speed.z, 0.2f);
}

TEST_F(OpponentTest, LaneChangeRunsOnTheTimerOfTheGameType) {
    struct Case {
        int gameType;
        int raceStatus;
        float x;
        float distance;  // the car stands at z = distance - 1000 on its second lap
        int frame;       // the step that changes lane, 0 for none
    };
    const Case cases[] = {
        {GameType::LAP_RACE, RaceStatus::RACING, 2, 1050, 201},
        {GameType::KNOCK_OUT, RaceStatus::RACING, -2, 1050, 201},
        {GameType::LAP_RACE, RaceStatus::RACING, 0, 1050, 0},             // never at x = 0
        {GameType::LAP_RACE, RaceStatus::NOT_STARTED, 2, 1050, 0},        // not before the start
        {GameType::LAP_RACE, RaceStatus::RACING, 2, 1090, 0},             // z 90: out of the window
        {GameType::LAP_RACE, RaceStatus::RACING, 2, 1004, 0},             // z 4
        {GameType::POLICE_CHASE, RaceStatus::NOT_STARTED, 0, 1100, 151},  // also before the start
        {GameType::SMASH_AND_CRASH, RaceStatus::RACING, -2, 140, 151},
        {GameType::SHOOTING, RaceStatus::RACING, 2, 1120, 151},
        {GameType::SMASH_AND_CRASH, RaceStatus::RACING, 2, 1150, 0},  // z 150: out of the window
        {GameType::POLICE_CHASE, RaceStatus::RACING, 2, 100, 0},      // not 100 units into the race
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType) + " x " + std::to_string(c.x) +
                     " distance " + std::to_string(c.distance));
        race->gameType = c.gameType;
        race->raceStatus = c.raceStatus;
        Opponent& o = makeCar(c.x, 0);
        world.step();  // its Start takes the distance from its place
        putAt(o, c.distance);
        int changed = 0;
        // The step above was the first, so counting starts at 2, and a change at 201 means that
        // 200 steps passed before it. The limit of 260 lies beyond the longer timer and ends
        // before the shorter one could run twice.
        for (int frame = 2; frame <= 260 && !changed; ++frame) {
            world.step();
            // A targetX of 0 means that no move is pending. The loop ends at once, so the checks
            // below see the move before it can finish and clear its speed.
            if (o.targetX != 0) changed = frame;
        }
        EXPECT_EQ(changed, c.frame);
        if (!changed) continue;
        // Relies on the numbering of GameType: police chase, smash and crash and shooting must
        // come after the two racing modes.
        const bool fast = c.gameType >= GameType::POLICE_CHASE;
        const float lo = fast ? 0.05f : 0.01f, hi = fast ? 0.08f : 0.03f;
        // The car moves away from its own side of the road, and x = 0 counts as the right side:
        // the police chase row there must pick a target from -9 to 0 and a negative speed.
        if (c.x >= 0) {
            EXPECT_GE(o.targetX, race->minX);
            EXPECT_LE(o.targetX, c.x);
            EXPECT_LE(o.speed.x, -lo);
            EXPECT_GE(o.speed.x, -hi);
        } else {
            EXPECT_GE(o.targetX, c.x);
            EXPECT_LE(o.targetX, race->maxX);
            EXPECT_GE(o.speed.x, lo);
            EXPECT_LE(o.speed.x, hi);
        }
        world.destroy(&o.gameObject());
        world.step();
    }
}

TEST_F(OpponentTest, SidewaysMoveStopsPastItsTargetAndWaitsWhenTheTargetIsBehindIt) {
    Opponent& o = makeCar(0, 50);
    world.step();
    o.distance = 50;
    // Three steps of 0.03 reach 0.09, short of the target. The fourth passes it at 0.12, and the
    // car stays there instead of being set back to 0.1; target and speed then go to 0 together.
    o.targetX = 0.1f;
    o.speed.x = 0.03f;
    for (int i = 0; i < 3; ++i) world.step();
    EXPECT_NEAR(o.transform().position().x, 0.09f, 1e-6f);
    EXPECT_FLOAT_EQ(o.speed.x, 0.03f);
    world.step();
    EXPECT_NEAR(o.transform().position().x, 0.12f, 1e-6f);
    EXPECT_EQ(o.targetX, 0);
    EXPECT_EQ(o.speed.x, 0);

    // Shoved past its target: the move stays pending and nothing moves.
    o.transform().setPosition({2, 0, 50});
    o.targetX = 1;
    o.speed.x = 0.05f;
    for (int i = 0; i < 5; ++i) world.step();
    EXPECT_FLOAT_EQ(o.transform().position().x, 2);
    EXPECT_FLOAT_EQ(o.targetX, 1);
    EXPECT_FLOAT_EQ(o.speed.x, 0.05f);
}

TEST_F(OpponentTest, RoadEdgesPullTheCarBackOnlyOnTheGround) {
    struct Case {
        float x, y, after;
    };
    const Case cases[] = {{9.5f, 0, 9.45f}, {-9.5f, 0, -9.45f}, {9.5f, 1, 9.5f}, {8, 0, 8}};
    race->raceStatus = RaceStatus::NOT_STARTED;
    for (const Case& c : cases) {
        Opponent& o = makeCar(c.x, 30);
        o.transform().setPosition({c.x, c.y, 30});
        world.step();
        // A car beyond the edge at 9 comes back by 0.05 per step, not all at once: 9.5 becomes
        // 9.45. At height 1 it stays at 9.5.
        EXPECT_NEAR(o.transform().position().x, c.after, 1e-5f) << c.x << ", " << c.y;
    }
}

TEST_F(OpponentTest, KeepsPaceWithThePlayerRightBehindForTenSeconds) {
    Opponent& o = makeCar(0, 0);
    world.step();
    // One rank apart makes the player the next car behind. With no top speed the car holds its
    // distance of 20, the furthest that still counts, through the whole run.
    o.rank = 3;
    me->rank = 4;
    putAt(o, 20);
    world.step();
    EXPECT_EQ(o.chaseFlag, 1);
    // At 60 steps a second the timer needs 600 steps. The chase is 596 steps old after this loop
    // and 606 after the next, which leaves a few steps of slack on both sides.
    for (int i = 0; i < 595; ++i) world.step();
    EXPECT_EQ(o.chaseFlag, 1);
    for (int i = 0; i < 10; ++i) world.step();
    EXPECT_EQ(o.chaseFlag, 2);
    // State 2 lasts until the player is more than 10 ahead. Until then the car, though near enough
    // and next in rank, does not start another chase.
    putAt(o, -10);  // exactly 10 behind: not passed yet
    world.step();
    EXPECT_EQ(o.chaseFlag, 2);
    putAt(o, -11);
    world.step();
    EXPECT_EQ(o.chaseFlag, 0);

    // Not right behind, or too far behind: no keeping pace.
    putAt(o, 15);
    // The distance of 15 is near enough, so the rank gap of two is what prevents the chase. After
    // that the rank fits and the distance of 21 prevents it.
    me->rank = 5;
    world.step();
    EXPECT_EQ(o.chaseFlag, 0);
    me->rank = 4;
    putAt(o, 21);
    world.step();
    EXPECT_EQ(o.chaseFlag, 0);
}

TEST_F(OpponentTest, KeepsPaceAFullTenSecondsAgainOnceThePlayerHasPassed) {
    Opponent& o = makeCar(0, 0);
    world.step();
    o.rank = 3;
    me->rank = 4;
    putAt(o, 20);
    // The first chase is cut off halfway. The second starts at step 361, and the timer of the
    // first would run out about 240 steps into it, so that timer must not count any more.
    for (int i = 0; i < 300; ++i) world.step();
    putAt(o, -11);
    for (int i = 0; i < 60; ++i) world.step();
    EXPECT_EQ(o.chaseFlag, 0);
    putAt(o, 20);
    world.step();
    for (int i = 0; i < 595; ++i) world.step();
    EXPECT_EQ(o.chaseFlag, 1) << "the first chase's timer ended the second one early";
    for (int i = 0; i < 10; ++i) world.step();
    EXPECT_EQ(o.chaseFlag, 2);
}

TEST_F(OpponentTest, LastCarIsKnockedOutAndItsDotSpinsGrowsAndFades) {
    GameObject& grid = world.createObject("Opponents");
    Opponent& o = makeCar(0, 30);
    o.transform().setParent(&grid.transform());
    GameObject& dot = world.createObject("Dot");
    dot.addComponent<engine::RectTransform>();
    o.rankDot = &dot.addComponent<engine::UiImage>();
    // Three opponents and the player make four cars, so the last place is rank 4, one more than
    // totalOpponents.
    race->totalOpponents = 3;
    o.rank = 3;
    race->knockOutFlag = 1;
    world.step();
    EXPECT_EQ(o.isKnockedOut, 0);  // not the last car

    o.rank = 4;
    world.step();
    // The request is used up in the same step: the flag goes back to 0, so one request takes out
    // one car, and the lower count makes rank 3 the new last place.
    EXPECT_EQ(o.isKnockedOut, 1);
    EXPECT_EQ(o.transform().parent(), nullptr);
    EXPECT_EQ(race->knockOutFlag, 0);
    EXPECT_EQ(race->totalOpponents, 2);
    auto* fade = dot.getComponent<UIFadeOut>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->shouldScale);
    EXPECT_TRUE(fade->shouldRotate);

    // The fade takes 60 steps. After 10 the alpha is 50/60, the scale is 1.008 to the tenth power,
    // about 1.083, and the dot has turned by 10 degrees a step.
    for (int i = 0; i < 10; ++i) world.step();
    EXPECT_NEAR(o.rankDot->color().a, 1 - 10.0f / 60, 1e-4f);
    EXPECT_NEAR(dot.transform().localScale().x, std::pow(1.008f, 10.0f), 1e-4f);
    EXPECT_NEAR(dot.transform().localEulerAngles().z, 100, 1e-3f);
    // That makes 70 steps, past the end of the fade. The dot is destroyed by then, and rankDot
    // reads as empty instead of pointing at a dead object.
    for (int i = 0; i < 60; ++i) world.step();
    EXPECT_FALSE(o.rankDot);
    // Out of the race it aims for a standstill.
    o.maxSpeed = 1;
    o.speed.z = 0.5f;
    world.step();
    EXPECT_FLOAT_EQ(o.speed.z, 0.491f);
}

TEST_F(OpponentTest, StartSetsHealthAndHidesWhatTheModeDoesNotShow) {
    struct Case {
        int gameType, storedType, type;
        float health;  // given at spawning
        float startHealth;
        bool markerShown, labelShown;
    };
    const Case cases[] = {
        {GameType::LAP_RACE, GameType::LAP_RACE, 0, 34, 100, false, true},
        {GameType::POLICE_CHASE, GameType::POLICE_CHASE, 0, 34, 34, true, false},
        {GameType::POLICE_CHASE, GameType::POLICE_CHASE, 1, 34, 100, true, false},
        {GameType::SHOOTING, GameType::SHOOTING, 0, 50, 100, false, true},
        {GameType::KNOCK_OUT, GameType::KNOCK_OUT, 0, 50, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType));
        race->gameType = c.gameType;
        world.prefs().setInt(keys::GAME_TYPE, c.storedType);
        Opponent* o = nullptr;
        GameObject* barHolder = nullptr;
        world.build([&] {
            o = &makeLabelledCar(0, 30, "Car");
            o->type = c.type;
            // Set before the first step, because Start may replace it. Of these rows only the
            // police chase target, type 0, keeps its 34; traffic in that mode and cars in the
            // other modes start with 100.
            o->health = c.health;
            // What gets switched off is the parent of the bar, so the bar needs a holder of its
            // own between it and the car.
            barHolder = &world.createObject("Bars", &o->transform());
            o->healthBar = &world.createObject("Bar", &barHolder->transform());
            o->pointer = &world.createObject("Marker", &o->transform());
            o->pointer->transform().setLocalScale({2, 2, 2});
        });
        world.step();
        EXPECT_EQ(o->health, c.startHealth);
        // The starting health is remembered here and the marker's first scale in pointerScale, as
        // the values that recycling and marker sizing go back to.
        EXPECT_EQ(o->actualHealth, c.startHealth);
        EXPECT_EQ(o->pointerScale, Vec3(2, 2, 2));
        EXPECT_EQ(o->pointer->activeSelf(), c.markerShown);
        EXPECT_EQ(barHolder->activeSelf(), c.markerShown);
        EXPECT_EQ(o->positionLabel->gameObject().activeSelf(), c.labelShown);
        world.destroy(&o->gameObject());
        world.step();
    }
}

TEST_F(OpponentTest, LabelTextAndPlateWidthFollowTheLabelLength) {
    struct Case {
        int gameType, rank;
        const char* name;
        const char* text;
        float plate;
    };
    const Case cases[] = {
        {GameType::LAP_RACE, 2, "Bo", "2nd. Bo", 0.6f},
        {GameType::LAP_RACE, 1, "Alexa", "1st. Alexa", 0.85f},
        {GameType::LAP_RACE, 1, "Alexan", "1st. Alexan", 1.0f},
        {GameType::LAP_RACE, 23, "Kim", "23rd. Kim", 0.85f},
        {GameType::LAP_RACE, 11, "Mia", "11th. Mia", 0.85f},
        {GameType::LAP_RACE, 3, "Christophe", "3rd. Christophe", 1.3f},
        {GameType::SHOOTING, 3, "Christophe", "Christophe", 0.85f},
        {GameType::LAP_RACE, 12, "Maximilian Ross", "12th. Maximilian Ross", 1.75f},
    };
    race->raceStatus = RaceStatus::NOT_STARTED;
    for (const Case& c : cases) {
        race->gameType = c.gameType;
        Opponent& o = makeLabelledCar(0, 30, c.name);
        o.rank = c.rank;
        world.step();
        // The plate depends on the length of the whole text, not of the name: "1st. Alexa" has 10
        // characters and gets 0.85, one letter more gets 1.0. Shooting leaves out the rank, so
        // "Christophe" drops from 1.3 to 0.85. Ranks 11 and 12 end in th although 23 ends in rd.
        EXPECT_EQ(o.positionLabel->text(), c.text);
        EXPECT_EQ(o.positionLabelBg->transform().localScale(), Vec3(c.plate, 0.4f, 2)) << c.text;
        world.destroy(&o.gameObject());
        world.step();
    }
    // Every band of the plate's table, at its edges.
    const std::pair<int, float> widths[] = {{7, 0.6f},  {8, 0.85f},  {10, 0.85f}, {11, 1.0f},
                                            {12, 1.0f}, {13, 1.2f},  {14, 1.2f},  {15, 1.3f},
                                            {16, 1.3f}, {17, 1.5f},  {18, 1.5f},  {19, 1.6f},
                                            {20, 1.6f}, {21, 1.75f}, {40, 1.75f}};
    // Direct calls reach lengths that the names above do not give, such as 13; 40 stands for texts
    // far longer than the last edge.
    for (auto [n, w] : widths) EXPECT_FLOAT_EQ(Opponent::plateWidth(n), w) << n;
}

TEST_F(OpponentTest, LabelGrowsForTheCarsJustAheadAndRisesWithDistance) {
    struct Case {
        int gameType, rank;
        float x, z;
        bool centerShown;
        // A tenth of the distance, but at least 1: 30 gives 3 and 5 gives 1. A label that should
        // not show shrinks to 0.
        float size;    // label scale it settles at
        // The distance times 0.065, held between 1 and 6.5: 30 gives 1.95, 5 gives 1 and 150 gives
        // 6.5. Labels shrunk to 0 are still moved.
        float height;  // label world y
    };
    // The player is 5th.
    const Case cases[] = {
        {GameType::LAP_RACE, 2, 0, 30, true, 3, 1.95f},
        {GameType::LAP_RACE, 3, 0, 49, true, 4.9f, 3.185f},
        {GameType::LAP_RACE, 4, 0, 5, true, 1, 1},
        {GameType::LAP_RACE, 4, 0, 150, true, 0, 6.5f},
        {GameType::LAP_RACE, 1, 0, 30, true, 0, 1.95f},
        {GameType::LAP_RACE, 6, 0, 30, true, 0, 1.95f},
        {GameType::LAP_RACE, 3, 0, 50, true, 0, 3.25f},
        {GameType::LAP_RACE, 2, 8, 15, true, 1.7f, 1.105f},  // the straight-line distance, not z
        {GameType::SHOOTING, 9, 0, 80, true, 8, 5.2f},
        {GameType::SHOOTING, 9, 0, 80, false, 0, 5.2f},
        {GameType::SHOOTING, 9, 0, 81, true, 0, 5.265f},
    };
    race->raceStatus = RaceStatus::NOT_STARTED;
    // In a lap race the label shows for the three places ahead of the player, here 2 to 4, and
    // closer than 50: rank 1 at 30 and rank 3 at 50 get size 0. In shooting the rank does not
    // matter and 80 is still near enough.
    me->rank = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType) + " rank " + std::to_string(c.rank) +
                     " at " + std::to_string(c.z));
        race->gameType = c.gameType;
        Opponent* o = nullptr;
        world.build([&] {
            o = &makeLabelledCar(c.x, c.z, "Car");
            o->rank = c.rank;
            o->positionLabel->transform().setLocalScale({0.5f, 0.5f, 0.5f});
            o->center = &world.createObject("Model", &o->transform());
            o->center->setActive(c.centerShown);
        });
        world.step();
        // It moves a twelfth of the way each step.
        Vec3 s = o->positionLabel->transform().localScale();
        // The size multiplies the label's own scale of 0.5: size 3 settles at 1.5, and the first
        // step goes from 0.5 to about 0.583.
        EXPECT_NEAR(s.x, 0.5f + (0.5f * c.size - 0.5f) / 12, 1e-5f);
        for (int i = 0; i < 200; ++i) world.step();
        s = o->positionLabel->transform().localScale();
        EXPECT_NEAR(s.x, 0.5f * c.size, 1e-4f);
        EXPECT_NEAR(s.z, 0.5f * c.size, 1e-4f);
        EXPECT_NEAR(o->positionLabel->transform().position().y, c.height, 1e-4f);
        world.destroy(&o->gameObject());
        world.step();
    }
}

TEST_F(OpponentTest, DodgesACarAheadInItsRays) {
    struct Case {
        float otherX, otherZ, otherWidth;
        bool otherIsCar;
        // The dodge aims 3 to the side of the other car's x, away from it: 0.5 gives -2.5 and 1.9
        // gives -1.1. The speed is 0.1 towards that target.
        float targetX, speedX;  // 0, 0: no dodge
    };
    // The dodging car is 2 wide at x 0: rays at 0, 1.95 and -1.95.
    const Case cases[] = {
        {0.5f, 10, 2, true, -2.5f, -0.1f},
        {-0.5f, 10, 2, true, 2.5f, 0.1f},
        {1.9f, 29, 0.5f, true, -1.1f, -0.1f},  // only the right-hand ray
        {-1.9f, 20, 0.5f, true, 1.1f, 0.1f},   // only the left-hand ray
        {0, 10, 2, true, 0, 0},                // right in its lane: no side to take
        {0.5f, 10, 2, false, 0, 0},            // not a car
        {0.5f, 33, 2, true, 0, 0},             // beyond the rays
        {0.5f, -10, 2, true, 0, 0},            // behind
        {3, 10, 0.5f, true, 0, 0},             // wide of every ray
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("other at " + std::to_string(c.otherX) + ", " + std::to_string(c.otherZ));
        Opponent& o = makeCar(0, 0);
        o.gameObject().addComponent<engine::BoxCollider>(Vec3(0, 1, 0), Vec3(2, 2, 4)).isTrigger =
            true;
        GameObject& other = world.createObject("Ahead");
        other.transform().setPosition({c.otherX, 0, c.otherZ});
        // The width decides which rays hit: 0.5 wide at 1.9 covers 1.65 to 2.15, so the ray at
        // 1.95 hits and the middle one misses. The near face is 2 closer than otherZ, so the box
        // at 29 is met at 27, while the one at 33 begins at 31.
        other.addComponent<engine::BoxCollider>(Vec3(0, 1, 0), Vec3(c.otherWidth, 2, 4)).isTrigger =
            true;
        // A box counts as a car only if its object has an Opponent.
        if (c.otherIsCar) other.addComponent<Opponent>();
        o.manageTrafficCollision();
        EXPECT_NEAR(o.targetX, c.targetX, 1e-5f);
        EXPECT_FLOAT_EQ(o.speed.x, c.speedX);
        world.destroy(&o.gameObject());
        world.destroy(&other);
        world.step();
    }
}

TEST_F(OpponentTest, PoliceChaseTargetDodgesAsItDrives) {
    race->gameType = GameType::POLICE_CHASE;
    race->raceStatus = RaceStatus::NOT_STARTED;
    Opponent& o = makeCar(0, 0);
    o.gameObject().addComponent<engine::BoxCollider>(Vec3(0, 1, 0), Vec3(2, 2, 4)).isTrigger = true;
    Opponent& ahead = makeCar(1, 15);
    ahead.gameObject().addComponent<engine::BoxCollider>(Vec3(0, 1, 0), Vec3(2, 2, 4)).isTrigger =
        true;
    // There is no direct call here: the step itself has to reach the dodge. The car ahead at x 1
    // gives 1 - 3 = -2.
    world.step();
    EXPECT_FLOAT_EQ(o.targetX, -2);
    EXPECT_FLOAT_EQ(o.speed.x, -0.1f);

    // Traffic does not dodge.
    Opponent& traffic = makeCar(0, 0);
    // This car starts where the dodging one did, with the same car ahead, so the type alone makes
    // the difference.
    traffic.type = 1;
    traffic.gameObject().addComponent<engine::BoxCollider>(Vec3(0, 1, 0), Vec3(2, 2, 4)).isTrigger =
        true;
    world.step();
    EXPECT_EQ(traffic.targetX, 0);
}

TEST_F(OpponentTest, WreckHideShowAndRespawn) {
    Opponent* o = nullptr;
    world.build([&] {
        o = &makeCar(2, 40);
        o->gameObject().addComponent<engine::BoxCollider>().isTrigger = true;
        o->center = &world.createObject("Model", &o->transform());
        o->shadow = &world.createObject("Shadow", &o->transform());
        o->pointer = &world.createObject("Marker", &o->transform());
        o->body = &world.createObject("Body", &o->center->transform());
        o->body->addComponent<engine::MeshRenderer>(nullptr, engine::Material::make({1, 0, 0, 1}));
        o->blackMaterial = engine::Material::make({0, 0, 0, 1});
        o->crashEffect = {"Smoke",
                          [](engine::World& w) -> GameObject& { return w.createObject("Smoke"); }};
        GameObject& dot = world.createObject("Dot");
        dot.addComponent<engine::RectTransform>();
        o->rankDot = &dot.addComponent<engine::UiImage>();
    });
    world.step();
    auto* box = o->getComponent<engine::BoxCollider>();

    // Placed again because the step may have moved the car, and the smoke is expected at an exact
    // spot, 1 up and 1 ahead of it.
    o->transform().setPosition({2, 0, 40});
    o->damageCar();
    ASSERT_TRUE(o->smokeEffect);
    EXPECT_EQ(o->smokeEffect->transform().parent(), &o->transform());
    EXPECT_EQ(o->smokeEffect->transform().position(), Vec3(2, 1, 41));
    EXPECT_EQ(o->body->getComponent<engine::MeshRenderer>()->material, o->blackMaterial);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(o->pointer->activeSelf());
    EXPECT_EQ(o->rankDot->color(), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(o->rankDot->transform().localScale(), Vec3(0.5f));

    o->hideVehicle();
    // The smoke is gone only after a step, when its handle reads as empty.
    world.step();
    EXPECT_FALSE(o->smokeEffect);
    EXPECT_FALSE(o->center->activeSelf());
    EXPECT_FALSE(o->shadow->activeSelf());

    o->showVehicle();
    EXPECT_TRUE(o->center->activeSelf());
    EXPECT_TRUE(o->shadow->activeSelf());
    EXPECT_TRUE(box->enabled());

    putAt(*me, 1234);
    // The car lands 600 to 1399 ahead, from 1834 to 2633, and takes the player's lap. currDistance
    // counts from the start of that lap, so a distance of 2100 gives lap 2 and 1100.
    o->respawn();
    EXPECT_EQ(o->lap, 2);
    EXPECT_GE(o->distance, 1234 + 600);
    EXPECT_LE(o->distance, 1234 + 1399);
    EXPECT_FLOAT_EQ(o->currDistance, o->distance - 1000);
    EXPECT_GE(o->transform().position().x, race->minX);
    EXPECT_LE(o->transform().position().x, race->maxX);
}
