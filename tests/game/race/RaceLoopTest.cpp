#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/controls/RaceControls.h"
#include "tests/game/race/RaceFixture.h"

using namespace bendway;
using namespace bendway::test;

namespace {

struct RaceLoopTest : RaceFixture {
    // Listed by handle and not by place on the road. The handles change as segments are replaced,
    // so the list must be fetched again after a step.
    std::vector<GameObject*> segments() const {
        return {race->road_111.get(), race->road_222.get(), race->road_333.get()};
    }
    // Segments on the road; those set aside in the pool are inactive.
    int onRoad(const std::string& name) const {
        int n = 0;
        for (auto& o : world.objects())
            if (o->name() == name && o->activeSelf() && !o->isDestroying()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(RaceLoopTest, StandingCarLeavesTheRoadWhereItIsButTheTemplateIndexStillWraps) {
    RaceSetup s;
    s.roadTemplates = 2;
    ASSERT_TRUE(runSetUp(s));
    // After set-up the index stands one past the last of the two templates. The next step must
    // bring it back to 0 even though no segment is due, or a later pick would reach beyond the
    // list.
    EXPECT_EQ(race->roadBlockNumber, 2);
    race->raceStatus = RaceStatus::RACING;
    std::vector<float> before;
    for (auto* g : segments()) before.push_back(g->transform().position().z);
    step();
    EXPECT_EQ(race->roadBlockNumber, 0);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(segments()[i]->transform().position().z, before[i]);
}

TEST_F(RaceLoopTest, SegmentsFallingBehindGoToTheFarEndInTemplateOrder) {
    RaceSetup s;
    s.roadTemplates = 2;
    ASSERT_TRUE(runSetUp(s));
    race->raceStatus = RaceStatus::RACING;
    // Seven units a step is little against a segment of 400, so at most one segment falls due in a
    // step.
    player->speed.z = 7;
    std::vector<std::string> made;
    std::vector<GameObject*> placed;
    GameObject* last222 = race->road_222.get();
    GameObject* last111 = race->road_111.get();
    GameObject* last333 = race->road_333.get();
    for (int i = 0; i < 600; ++i) {
        step();
        // Pairs each current handle with the address of the one seen last. A difference means the
        // slot got another segment, which is recorded once, and the write through the pointer
        // updates the remembered value.
        for (auto [now, was] :
             {std::pair{race->road_111.get(), &last111}, std::pair{race->road_222.get(), &last222},
              std::pair{race->road_333.get(), &last333}})
            if (now != *was) {
                made.push_back(now->name());
                placed.push_back(now);
                *was = now;
                // Back from the pool as a fresh one stands: active, its kerbs and box on.
                ASSERT_TRUE(now->activeInHierarchy());
                for (engine::Transform* part : now->transform().children())
                    ASSERT_TRUE(part->gameObject().activeInHierarchy());
                // The identity rotation: a segment used again must not keep a turn from its
                // earlier use.
                ASSERT_EQ(now->transform().rotation(), engine::Quat(1, 0, 0, 0));
            }
        // Always three live segments, each one depth less the overlap apart.
        auto live = segments();
        // Sorted by z because the nearest segment may be in any of the three handles. Without this
        // the distances between neighbours could not be compared.
        std::sort(live.begin(), live.end(), [](GameObject* a, GameObject* b) {
            return a->transform().position().z < b->transform().position().z;
        });
        for (int k = 0; k < 2; ++k)
            ASSERT_NEAR(live[k + 1]->transform().position().z - live[k]->transform().position().z,
                        399.7f, 1e-2)
                << i;
        // A segment is moved once it is more than 400 units behind, and one step may carry it 7
        // further, so the lowest z allowed is -407 with 0.01 for rounding.
        ASSERT_GE(live[0]->transform().position().z, -(200 + 200) - 7.01f);
        ASSERT_EQ(onRoad("RoadA") + onRoad("RoadB"), 3);
        // Those behind wait in the pool: never more than one of each template.
        ASSERT_LE(count("RoadA") + count("RoadB"), 5);
    }
    // The segments placed ahead are the ones that fell behind, used again.
    std::sort(placed.begin(), placed.end());
    EXPECT_LT(std::unique(placed.begin(), placed.end()) - placed.begin(), 6);
    // 600 steps of 7 units pass about ten segments, used A, B, A, B, ...
    ASSERT_GE(made.size(), 9u);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i], i % 2 ? "RoadB" : "RoadA") << i;
}

TEST_F(RaceLoopTest, LapArchMovesOneLapAheadAndShowsTheFinishOnTheLastLap) {
    RaceSetup s;
    s.laps = 2;
    ASSERT_TRUE(runSetUp(s));
    race->raceStatus = RaceStatus::RACING;
    player->speed.z = 20;
    ASSERT_EQ(race->totalLaps, 2);
    std::vector<float> movedTo;
    std::vector<bool> finishShown;
    float previousZ = lapArch->transform().position().z;
    for (int i = 0; i < 500 && race->targetLap < 2; ++i) {
        // Distance and next lap end are read before the step, because the step that moves the arch
        // changes both and the arch is placed from the old values.
        float distanceBefore = player->distance;
        int nextBefore = race->nextLapEnd;
        step();
        float z = lapArch->transform().position().z;
        // The arch normally comes towards the car, so a rising z can only be a move ahead. With a
        // lap end at 2000 and 1010 units driven it would be put at 990.
        if (z > previousZ) {
            // Moved in the step its z reached -10 or less, to the next lap end.
            EXPECT_FLOAT_EQ(z, float(nextBefore) - distanceBefore);
            EXPECT_EQ(race->nextLapEnd, nextBefore + race->lapLength);
            movedTo.push_back(z);
            finishShown.push_back(race->finishArch->activeSelf());
        }
        previousZ = z;
    }
    ASSERT_EQ(movedTo.size(), 2u);
    EXPECT_EQ(race->targetLap, 2);
    // Of the two moves in a two-lap race, only the second leads to the last lap end, so only then
    // is the finish shown.
    EXPECT_EQ(finishShown, (std::vector<bool>{false, true}));
    EXPECT_FALSE(race->startArch->activeSelf());
}

TEST_F(RaceLoopTest, TiltSteersOnlyPastTheDeadBand) {
    // Set before set-up runs, so the controller comes up as on a phone.
    world.setPlatform(engine::Platform::Phone);
    ASSERT_TRUE(runSetUp());
    struct Case {
        float tilt, steering;
    } cases[] = {{0.01f, 0}, {-0.01f, 0}, {0, 0}, {0.3f, 0.6f}, {-0.3f, -0.6f}, {0.02f, 0.04f}};
    for (auto c : cases) {
        world.input().scripted()->setTilt({c.tilt, 0, -1});
        step();
        EXPECT_FLOAT_EQ(race->inputHorizontal, c.steering) << c.tilt;
    }
}

TEST_F(RaceLoopTest, TouchSteeringRampsToAboutOneAndFallsBackToExactlyZero) {
    world.setPlatform(engine::Platform::Phone);
    ASSERT_TRUE(runSetUp());
    race->control_type = CONTROLS_TYPE::Touch;
    race->inputRLButtons = 1;
    step(15);
    EXPECT_NEAR(race->inputHorizontal, 1.05f, 1e-4);
    // Five more steps with the button held must add nothing, which shows that 1.05 is the limit
    // and not a point on the way up.
    step(5);
    EXPECT_NEAR(race->inputHorizontal, 1.05f, 1e-4);
    race->inputRLButtons = 0;
    // From 1.05 the steering loses about 0.1 a step: ten steps leave a little, and the eleventh
    // would pass zero. It must stop at exactly 0, or the car would keep drifting to one side.
    step(10);
    EXPECT_GT(race->inputHorizontal, 0);
    step(1);
    EXPECT_EQ(race->inputHorizontal, 0);
    race->inputRLButtons = -1;
    step(30);
    EXPECT_NEAR(race->inputHorizontal, -1.05f, 1e-4);
}

TEST_F(RaceLoopTest, ViewWidensToSeventyWhileAcceleratingAndNarrowsToSixtyFive) {
    ASSERT_TRUE(runSetUp());
    controls::apply(world);  // as the race buttons do
    auto& keys = *world.input().scripted();
    keys.pressKey(engine::Key::Up);
    step(60);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 65);  // nothing widens before the start
    race->raceStatus = RaceStatus::RACING;
    float widest = 0;
    // The highest value is kept over the whole run and not just the last one, since the view may
    // go over the limit for a step and come back.
    for (int i = 0; i < 300; ++i) {
        step();
        widest = std::max(widest, camera->fieldOfView);
    }
    // One step of 0.08 zoom is 0.4 degrees at a top speed of 2.
    EXPECT_GE(widest, 70);
    // The limit is tested before the next zoom step is added, so the view may pass 70 by one step
    // of 0.4 and no more.
    EXPECT_LE(widest, 70.4f + 1e-3);
    keys.releaseKey(engine::Key::Up);
    float narrowest = 100;
    for (int i = 0; i < 300; ++i) {
        step();
        narrowest = std::min(narrowest, camera->fieldOfView);
    }
    EXPECT_LE(narrowest, 65);
    // Narrowing may overshoot in the same way, here by up to half a degree under 65.
    EXPECT_GT(narrowest, 64.5f - 1e-3);
}

TEST_F(RaceLoopTest, RaceClockCountsUpInLapRacesAndRunsOutInAChase) {
    ASSERT_TRUE(runSetUp());
    race->raceStatus = RaceStatus::RACING;
    step(60);
    EXPECT_NEAR(race->gameTime, 1, 1e-3);

    // The mode is switched on the running race, so one test covers both directions of the clock.
    // From 0.51 s, 30 steps take off 0.5 and leave 0.01.
    race->gameType = GameType::POLICE_CHASE;
    race->gameTime = 0.51f;
    step(30);
    EXPECT_NEAR(race->gameTime, 0.01f, 1e-3);
    EXPECT_EQ(player->isKnockedOut, 0);
    // Two more steps would take the clock below zero. It is held at 0, and running out of time
    // knocks the player out.
    step(2);
    EXPECT_EQ(race->gameTime, 0);
    EXPECT_EQ(player->isKnockedOut, 1);
}

TEST_F(RaceLoopTest, CameraRollsAgainstTheSteering) {
    ASSERT_TRUE(runSetUp());
    race->isRemote = true;  // steering comes from the buttons, as on a phone
    race->control_type = CONTROLS_TYPE::Touch;
    race->inputRLButtons = 1;
    step(120);
    engine::Quat q = camera->transform().rotation();
    // For a turn about z alone, this is a roll of at least about 10 degrees, negative while the
    // steering is positive.
    EXPECT_LT(q.z, -0.09f);
    // The roll is applied over many steps, and a quaternion that lost its unit length on the way
    // would distort the view.
    EXPECT_NEAR(glm::length(q), 1, 1e-5);
}

TEST_F(RaceLoopTest, CrashShakeCarriesTheCameraThirtyUnitsOn) {
    ASSERT_TRUE(runSetUp());
    step(200);  // the opening hold is over
    // Read only after the opening, so that its camera movement is not counted in the 30 units.
    float z = camera->transform().position().z;
    race->shakeCamera();
    step(70);
    EXPECT_NEAR(camera->transform().position().z, z + 30, 1e-3);
}

TEST_F(RaceLoopTest, HapticsRumbleAConnectedPadByFeedbackStrength) {
    ASSERT_TRUE(runSetUp());
    auto& pad = *world.input().scripted();
    race->HapticFeedBack(3);
    EXPECT_EQ(pad.lastRumbleStrength(), 0);  // no pad, nothing
    pad.connectGamepad();
    // One step lets the input take note of the new pad before a rumble is asked for.
    step();
    // Starts at 0, so type 0 must already give a rumble, and each later type a stronger one than
    // the type before.
    float last = 0;
    for (int type : {0, 1, 2, 3}) {
        race->HapticFeedBack(type);
        EXPECT_GT(pad.lastRumbleStrength(), last) << type;
        last = pad.lastRumbleStrength();
    }
    // Types outside 0 to 3 must leave the last strength as it was, neither rumbling anew nor
    // resetting it.
    race->HapticFeedBack(7);
    race->HapticFeedBack(42);
    EXPECT_EQ(pad.lastRumbleStrength(), last);
}
