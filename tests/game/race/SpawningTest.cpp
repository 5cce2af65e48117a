/*
 * Checks the timed sequences of a running race: police targets released one by one, traffic
 * joining, the camera held on a wreck, the winning bursts, and the knock-out label. The tests
 * start sequences directly or let the race do so, step frame by frame, and note when flags, cars
 * and labels change, comparing those times within a few frames. They share the race's speedFlag,
 * targetOpponent and opponentsTakenDown, which say what the camera is showing, which car is meant
 * and how far the game has come. The fixture's chaseRule() plays the part of the chase rule after
 * each step.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "game/scenes/TrackItems.h"
#include "tests/game/race/RaceFixture.h"

using namespace bendway;
using namespace bendway::test;

namespace {

constexpr double FRAME = 1.0 / 60;

struct SpawningTest : RaceFixture {
    // What the chase rule does around these sequences: release the first
    // target when asked, and keep the camera on the car being shown.
    void chaseRule() {
        // The flag moves on to 2 before the sequence starts, so one request releases one target
        // even though this runs after each step.
        if (race->oppSpawnFlag == 1) {
            race->oppSpawnFlag = 2;
            race->startSequence(race->spawnOneOpponent());
        }
        if (race->speedFlag != 0 && race->targetOpponent)
            camera->transform().lookAt(race->targetOpponent->transform().position());
    }
    int gridIndex(const GameObject* o) const {
        auto cars = race->gridCars();
        for (size_t i = 0; i < cars.size(); ++i)
            if (&cars[i]->gameObject() == o) return int(i);
        return -1;
    }
    float targetsLeftFill() const {
        return race->targetIndicator->transform()
            .child(0)
            ->gameObject()
            .getComponent<engine::UiImage>()
            ->fillAmount();
    }
    int winBursts() const { return count("WinEffect"); }
    double now() { return world.time().time; }
};

bool near(Vec3 a, Vec3 b, float eps = 0.01f) {
    return glm::length(a - b) < eps;
}

}  // namespace

// One target's timetable, with the first released at 3 seconds: its distance jumps ahead at 3.02,
// the introduction begins at 4.02, the white flash comes at 5.02, control returns at 8.02, and the
// wreck, made at once, is shown until 10.02. The next target follows two seconds later, at 12.02.
// The third is done at about 28 and the goal is met at about 31, inside the 40-second limit of the
// loop.
TEST_F(SpawningTest, PoliceTargetsComeOneAtATimeWithAnIntroductionAndEachTakedownIsShown) {
    RaceSetup s;
    s.gameType = GameType::POLICE_CHASE;
    s.level = 12;
    s.policeTargets = 3;
    world.prefs().setInt(keys::TOTAL_CHASED_BY_POLICE, 5);
    ASSERT_TRUE(runSetUp(s));
    const Vec3 camHome{0, 3, -6};
    camera->transform().setLocalPosition(camHome);
    const engine::Quat camTurn = camera->transform().rotation();
    const double begin = now();
    const float playerZ = player->transform().position().z;

    // A time of -1 means the event has not been seen yet, so each one is recorded once per target.
    struct Release {
        int index = -1;
        double at = 0, gapAt = -1, introAt = -1, whiteAt = -1, introEnd = -1, focusEnd = -1;
        float gap = 0;
        Vec3 placedAt{0}, camAtTarget{0};
        std::string message;
    };
    std::vector<Release> releases;
    double reachedAt = -1, endedAt = -1;
    int prevFlag = 0;
    bool checkCamNextStep = false;
    for (int i = 0; i < 40 * 60 && endedAt < 0; ++i) {
        GameObject* before = race->targetOpponent.get();
        step();
        chaseRule();
        GameObject* target = race->targetOpponent.get();
        double t = now() - begin;
        // Comparing the target from before the step with the one after it notices the frame of a
        // release, and still gives access to the old target to check that it is hidden.
        if (target != before && target) {
            if (before) {
                EXPECT_FALSE(before->activeSelf()) << "previous target stays out";
            }
            Release r;
            r.index = gridIndex(target);
            r.at = t;
            r.placedAt = target->transform().position();
            EXPECT_TRUE(target->activeSelf());
            releases.push_back(r);
        }
        if (releases.empty()) continue;
        Release& r = releases.back();
        Vehicle* car = target->getComponent<Vehicle>();
        // The target is placed 100 ahead, and its distance is set 300 ahead a moment later. A
        // threshold of 250 lies between the two and picks out that jump.
        if (r.gapAt < 0 && car->distance - player->distance > 250) {
            r.gapAt = t;
            r.gap = car->distance - player->distance;
            EXPECT_FLOAT_EQ(car->currDistance - player->currDistance, 300);
        }
        // This stands above the flash check on purpose: the flag set there is acted on one step
        // later, when the camera has reached its place behind the target.
        if (checkCamNextStep) {
            r.camAtTarget = camera->transform().position();
            checkCamNextStep = false;
        }
        if (r.whiteAt < 0 && race->whiteAlertBg->gameObject().activeSelf()) {
            r.whiteAt = t;
            checkCamNextStep = true;
            race->whiteAlertBg->gameObject().setActive(false);  // its own effect hides it
        }
        // In this test speedFlag is 2 while a target is introduced, 3 while a wreck is shown and 0
        // in normal driving. The changes between them mark the start and end of each phase.
        int flag = race->speedFlag;
        if (flag != prevFlag) {
            if (flag == 2) r.introAt = t;
            if (prevFlag == 2 && flag == 0) {
                r.introEnd = t;
                EXPECT_TRUE(near(camera->transform().localPosition(), camHome)) << r.index;
                EXPECT_TRUE(near(camera->transform().rotation() * Vec3(0, 0, 1),
                                 camTurn * Vec3(0, 0, 1), 1e-4f));
                EXPECT_FLOAT_EQ(player->speed.z, 1);
                EXPECT_FLOAT_EQ(car->speed.z, 0.5f);
                // The player wrecks it at once.
                car->speed.z = 0.7f;
                // The sequence's first part runs inside this call, so its effects can be checked
                // at once: the car's 0.7 is kept in speedBackUp, its speed drops to 0.3 and the
                // takedown is counted.
                race->startSequence(race->focusDamagedOpponent());
                EXPECT_EQ(race->speedFlag, 3);
                EXPECT_FLOAT_EQ(car->speed.z, 0.3f);
                EXPECT_FLOAT_EQ(car->speedBackUp, 0.7f);
                EXPECT_EQ(race->opponentsTakenDown, r.index + 1);
                EXPECT_EQ(race->totalDestroyed, r.index + 1);
                // Each target is worth 0.2 of the indicator. Three targets start at 0.6, so the
                // takedowns leave 0.4, 0.2 and finally 0.
                EXPECT_NEAR(targetsLeftFill(), 0.6f - 0.2f * float(r.index + 1), 1e-5);
                // The local copy was read before the wreck began. Bringing it up to date makes
                // prevFlag record the wreck phase straight away.
                flag = 3;
            }
            if (prevFlag == 3 && flag == 0) {
                r.focusEnd = t;
                r.message = race->lapPopUpLabel->text();
                EXPECT_TRUE(race->lapPopUpLabel->gameObject().activeSelf());
                EXPECT_TRUE(near(camera->transform().localPosition(), camHome));
            }
            prevFlag = flag;
        }
        // The goal is set while the race is still running; the ending follows one step later,
        // which the check on endedAt below pins down.
        if (reachedAt < 0 && player->reached == Reached::GOAL_MET) {
            reachedAt = t;
            EXPECT_EQ(race->raceStatus, RaceStatus::RACING);
        }
        if (race->raceStatus == RaceStatus::OVER) endedAt = t;
    }

    ASSERT_EQ(releases.size(), 3u);
    const char* messages[] = {"Takedowns: 1\n2 remaining", "Takedowns: 2\n1 remaining",
                              "All Takedowns Complete"};
    const double tol = 3 * FRAME;
    double expectedAt = 3;
    for (size_t k = 0; k < 3; ++k) {
        const Release& r = releases[k];
        EXPECT_EQ(r.index, int(k));
        EXPECT_TRUE(near(r.placedAt, {0, 0, playerZ + 100})) << k;
        EXPECT_NEAR(r.at, expectedAt, tol) << k;
        EXPECT_NEAR(r.gapAt - r.at, 0.02, 2 * FRAME) << k;
        EXPECT_FLOAT_EQ(r.gap, 300) << k;
        EXPECT_NEAR(r.introAt - r.gapAt, 1, tol) << k;
        EXPECT_NEAR(r.whiteAt - r.introAt, 1, tol) << k;
        // The camera came round to just behind and above the new target.
        EXPECT_TRUE(near(r.camAtTarget, {0, camHome.y + 2, playerZ + 100 - 8})) << k;
        EXPECT_NEAR(r.introEnd - r.whiteAt, 3, tol) << k;
        EXPECT_NEAR(r.focusEnd - r.introEnd, 2, tol) << k;
        EXPECT_EQ(r.message, messages[k]);
        expectedAt = r.focusEnd + 2;
    }
    EXPECT_EQ(race->winFlag, 1);
    EXPECT_EQ(winBursts(), 8);
    EXPECT_NEAR(reachedAt - releases[2].focusEnd, 3, tol);
    EXPECT_NEAR(endedAt - reachedAt, FRAME, FRAME / 2);
    EXPECT_EQ(player->rank, 1);
    EXPECT_EQ(world.prefs().getInt(keys::TOTAL_CHASED_BY_POLICE), 8);
}

// Apart from the two targets, the cars are traffic: the first joins at once and the others about
// six seconds apart. The loop runs one interval longer than the traffic needs, which also gives
// level 1, with no traffic, its six seconds.
TEST(Spawning, TrafficJoinsAheadOfThePlayerEverySixSeconds) {
    struct Case {
        int level, lo, hi;
    } cases[] = {{1, 0, 0}, {12, 3, 5}, {25, 4, 6}};
    for (auto c : cases) {
        RaceScene f;
        RaceSetup s;
        s.gameType = GameType::POLICE_CHASE;
        s.level = c.level;
        s.policeTargets = 2;
        ASSERT_TRUE(f.runSetUp(s));
        auto cars = f.race->gridCars();
        int traffic = int(cars.size()) - 2;
        EXPECT_EQ(traffic, f.race->extraOpponents);
        EXPECT_GE(traffic, c.lo);
        EXPECT_LE(traffic, c.hi);
        f.player->distance = 500;  // the player is well into the lap
        const double begin = f.world.time().time;
        const Vec3 me = f.player->transform().position();

        std::vector<double> joined(cars.size(), -1), gapAt(cars.size(), -1);
        for (int i = 0; i < 6 * 60 * (traffic + 1); ++i) {
            // The time is taken before the step, so a car that setup has already released counts
            // as joining at 0.
            double t = f.world.time().time - begin;
            for (size_t k = 2; k < cars.size(); ++k) {
                Vehicle* car = cars[k];
                if (joined[k] < 0 && car->gameObject().activeSelf()) {
                    joined[k] = t;
                    Vec3 p = car->transform().position();
                    EXPECT_GE(p.x, f.race->minX);
                    EXPECT_LE(p.x, f.race->maxX);
                    EXPECT_GE(p.z - me.z, 100 - 20);
                    EXPECT_LE(p.z - me.z, 100 + 49);
                    EXPECT_FLOAT_EQ(car->speed.z, car->maxSpeed);
                    EXPECT_GE(car->maxSpeed, f.player->maxSpeed * 0.2f);
                    EXPECT_LE(car->maxSpeed, f.player->maxSpeed * 0.4f);
                    EXPECT_FALSE(car->rankDot->gameObject().activeSelf());
                }
                float gap = car->distance - f.player->distance;
                // A traffic car appears roughly 100 ahead on the road, but its distance is soon
                // set 700 to 1499 ahead of the player's. Both distance fields must be moved by the
                // same amount.
                if (joined[k] >= 0 && gapAt[k] < 0 && gap >= 700) {
                    gapAt[k] = t;
                    EXPECT_LE(gap, 700 + 799);
                    EXPECT_FLOAT_EQ(car->currDistance - f.player->currDistance, gap);
                }
            }
            f.step();
        }
        // Early levels wait for the help panel, so their chase has not begun.
        EXPECT_EQ(cars[0]->gameObject().activeSelf(), f.race->raceStatus != RaceStatus::NOT_STARTED)
            << "the first target is out three seconds into the chase";
        EXPECT_FALSE(cars[1]->gameObject().activeSelf()) << "the next target waits for a takedown";
        for (size_t k = 2; k < cars.size(); ++k) {
            ASSERT_GE(joined[k], 0) << c.level << " car " << k;
            // Each join is measured from the one before, so small frame errors do not add up. With
            // the second at 6.02 seconds, the third is due at about 12.04.
            double expected = k == 2 ? 0 : joined[k - 1] + 6 + 0.02;
            EXPECT_NEAR(joined[k], expected, 2 * FRAME) << c.level << " car " << k;
            EXPECT_NEAR(gapAt[k] - joined[k], 0.02, 2 * FRAME) << c.level << " car " << k;
        }
    }
}

// The field has ten cars, so nine earlier takedowns plus this one win the game. With none or four
// before it, the wreck is still shown but the race goes on. In the winning case the hold ends at
// 1.3 seconds and the goal is met at about 4.3, within the six seconds that are stepped.
TEST(Spawning, WreckInSmashAndCrashHoldsTheCameraBrieflyAndTheTenthWins) {
    struct Case {
        int takenBefore;
        bool wins;
    } cases[] = {{0, false}, {4, false}, {9, true}};
    for (auto c : cases) {
        RaceScene f;
        RaceSetup s;
        s.gameType = GameType::SMASH_AND_CRASH;
        s.level = 5;
        ASSERT_TRUE(f.runSetUp(s));
        auto cars = f.race->gridCars();
        ASSERT_EQ(cars.size(), 10u);
        Vehicle* wreck = cars[size_t(c.takenBefore)];
        f.race->opponentsTakenDown = c.takenBefore;
        f.race->targetOpponent = &wreck->gameObject();
        // A marker text: if the sequence wrote a takedown count in this mode, the word would be
        // gone at the end.
        f.race->lapPopUpLabel->setText("before");
        const Vec3 camHome{0, 3, -6};
        f.camera->transform().setLocalPosition(camHome);
        f.player->speed.z = 1.2f;
        wreck->speed.z = 0.8f;
        const double begin = f.world.time().time;

        f.race->startSequence(f.race->focusDamagedOpponent());
        EXPECT_EQ(f.race->speedFlag, 3);
        EXPECT_FLOAT_EQ(wreck->speed.z, 0.3f);
        EXPECT_FLOAT_EQ(wreck->speedBackUp, 0.8f);
        EXPECT_FLOAT_EQ(f.player->speedBackUp, 1.2f);
        EXPECT_EQ(f.race->opponentsTakenDown, c.takenBefore + 1);
        EXPECT_EQ(f.race->totalDestroyed, 0) << "smashes are counted by the blades";

        // The camera turns and drifts while it looks at the wreck.
        double focusEnd = -1, reachedAt = -1;
        for (int i = 0; i < 6 * 60; ++i) {
            // The camera and the player's speed are disturbed on each held frame. The end of the
            // sequence must therefore restore what it saved at its start, a speed of 1.2 and the
            // camera at camHome facing forward.
            if (f.race->speedFlag == 3) {
                f.camera->transform().lookAt(wreck->transform().position());
                f.camera->transform().setLocalPosition(camHome + Vec3(1, 1, 1));
                f.player->speed.z = 0.4f;
            }
            f.step();
            double t = f.world.time().time - begin;
            if (focusEnd < 0 && f.race->speedFlag == 0) {
                focusEnd = t;
                EXPECT_TRUE(near(f.camera->transform().localPosition(), camHome));
                EXPECT_TRUE(near(f.camera->transform().rotation() * Vec3(0, 0, 1), {0, 0, 1}));
                EXPECT_FLOAT_EQ(f.player->speed.z, 1.2f);
                EXPECT_EQ(f.race->winFlag, c.wins ? 1 : 0);
                // The bursts do not come together: two are out when the hold ends and eight by the
                // end of the loop.
                EXPECT_EQ(f.count("WinEffect"), c.wins ? 2 : 0);
            }
            if (reachedAt < 0 && f.player->reached == Reached::GOAL_MET) reachedAt = t;
        }
        EXPECT_NEAR(focusEnd, 1.3, 2 * FRAME);
        EXPECT_EQ(f.race->lapPopUpLabel->text(), "before") << "no takedown count here";
        EXPECT_EQ(f.race->gridCars().size(), 10u);
        for (Vehicle* car : f.race->gridCars()) {
            if (car != wreck) {
                EXPECT_NE(car->speed.z, 0.3f);
            }
        }
        if (c.wins) {
            EXPECT_NEAR(reachedAt - focusEnd, 3, 2 * FRAME);
            EXPECT_EQ(f.race->raceStatus, RaceStatus::OVER);
            EXPECT_EQ(f.player->rank, 1);
            int bursts = 0;
            for (auto& o : f.world.objects()) {
                if (o->name() != "WinEffect" || o->isDestroying()) continue;
                ++bursts;
                // Bursts are scattered in a box around the player: up to 4 to either side, 2 to
                // 4.5 above, and 3 ahead or behind.
                Vec3 d = o->transform().position() - f.player->transform().position();
                EXPECT_TRUE(d.x >= -4 && d.x <= 4 && d.y >= 2 && d.y <= 4.5f && d.z >= -3 &&
                            d.z <= 3);
            }
            EXPECT_EQ(bursts, 8);
        } else {
            EXPECT_LT(reachedAt, 0);
            EXPECT_EQ(f.race->winFlag, 0);
            EXPECT_EQ(f.race->raceStatus, RaceStatus::RACING);
        }
    }
}

// The number on the label is the size of the field before the drop, which is the remaining rivals
// plus one: 7 left gives opponent 8, and 0 left gives opponent 1. If the player is the one out,
// the label has no number and is red instead of green.
TEST(Spawning, KnockOutLabelNamesTheFieldBeforeTheDropOrThePlayer) {
    struct Case {
        int width, height;
        bool playerOut;
        int remaining;  // rivals left after the drop
        const char* text;
        engine::Color color;
    } cases[] = {
        {1024, 768, false, 7, "opponent 8 knocked-out", {0, 1, 0, 1}},
        {1280, 720, false, 0, "opponent 1 knocked-out", {0, 1, 0, 1}},
        {2048, 1536, true, 3, "knocked-out", {1, 0, 0, 1}},
    };
    for (auto c : cases) {
        RaceScene f;
        RaceSetup s;
        s.gameType = GameType::KNOCK_OUT;
        s.totalOpponents = c.remaining + 1;
        ASSERT_TRUE(f.runSetUp(s));
        f.world.ui().setScreenSize(c.width, c.height);
        f.step();

        f.race->knockOutLastOne();
        f.race->knockOutLastOne();
        EXPECT_EQ(f.race->knockOutFlag, 1) << "two calls count once";
        // The last car's own step reacts.
        f.race->totalOpponents -= 1;
        // Clearing the flag completes the last car's part, played here by hand, before the label
        // is asked for.
        f.race->knockOutFlag = 0;
        f.player->isKnockedOut = c.playerOut ? 1 : 0;
        f.race->popUpKOLabel();
        f.step();

        GameObject* label = f.world.find("KoLabel");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->transform().parent(), &f.hud->transform());
        auto* text = label->getComponent<engine::Text>();
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(text->color(), c.color);
        float h = float(c.height);
        // The label sits at half the width and 85 percent of the height, so a 1280 by 720 screen
        // puts it at (640, 612). Its scale follows the height against 768: 720 gives 0.9375 and
        // 1536 gives 2.
        EXPECT_TRUE(
            near(label->transform().position(), {float(c.width) * 0.5f, h * 0.85f, 0}, 0.05f))
            << c.width;
        EXPECT_NEAR(label->transform().lossyScale().x, h / 768, 1e-4) << c.width;
    }
}

// A pooled label comes back with whatever its last use left on it, and this one ends by shrinking.
// The second pop-up must therefore reset parent, position and scale to match the first.
TEST(Spawning, TheNextKnockOutLabelBackFromThePoolStandsAsTheFirst) {
    // The race's own label: it pops in, shrinks away and goes back to the pool.
    RaceScene f;
    RaceSetup s;
    s.gameType = GameType::KNOCK_OUT;
    s.totalOpponents = 5;
    f.build(s);
    f.race->koLabelTemplate = scenes::koLabelTemplate();  // before the race makes its copy
    for (int i = 0; i < 10 && f.race->lapLength == 0; ++i) f.step();
    ASSERT_GT(f.race->lapLength, 0);
    f.world.ui().setScreenSize(1280, 720);
    f.step();
    // The rival count drops before the label is made, as the text is worked out from the cars that
    // remain. The half second of steps lets the scale settle before it is measured.
    auto popUp = [&] {
        f.race->totalOpponents -= 1;
        f.race->popUpKOLabel();
        for (int i = 0; i < 30; ++i) f.step();  // past its pop-in
        return f.world.find("KoLabel");
    };
    GameObject* first = popUp();
    ASSERT_TRUE(first);
    const Vec3 at = first->transform().position(), scale = first->transform().lossyScale();
    EXPECT_NEAR(scale.x, 720.0f / 768, 1e-4);
    // The label is switched off and not destroyed, so the pointer stays good for comparing with
    // the next one.
    for (int i = 0; i < 120 && first->activeSelf(); ++i) f.step();
    ASSERT_FALSE(first->activeSelf()) << "gone after its lifetime";

    GameObject* again = popUp();
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->transform().parent(), &f.hud->transform());
    EXPECT_TRUE(near(again->transform().position(), at, 1e-3f));
    EXPECT_TRUE(near(again->transform().lossyScale(), scale, 1e-4f)) << "not left shrunk";
    // The first pop-up took the field from 5 to 4 rivals and this one from 4 to 3, so the reused
    // label must also have new text.
    EXPECT_EQ(again->getComponent<engine::Text>()->text(), "opponent 4 knocked-out");
}

// The number of takedowns decides both which car is released and how much health it has. It starts
// at 34 and grows by 17 each time, so after one takedown cars[1] comes out with 51 and after two
// cars[2] with 68.
TEST(Spawning, ChaseTargetsTakeOneMoreDashEachAndTrafficRacesAsTraffic) {
    RaceScene f;
    RaceSetup s;
    s.gameType = GameType::POLICE_CHASE;
    s.level = 12;
    s.policeTargets = 3;
    s.computerDriven = true;
    // The counter is static and outlives a race, so setup has to put it back to 0 or a new chase
    // would carry on from 7.
    OppTextureManager::textureNumber = 7;  // left over from an earlier chase
    ASSERT_TRUE(f.runSetUp(s));
    EXPECT_EQ(OppTextureManager::textureNumber, 0);
    auto cars = f.race->gridCars();
    ASSERT_GE(cars.size(), 4u);
    for (size_t i = 0; i < cars.size(); ++i) {
        // Targets have type 0 and traffic type 1, and the car and its texture manager must agree
        // on it.
        int expected = i < 3 ? 0 : 1;
        EXPECT_EQ(dynamic_cast<Opponent*>(cars[i])->type, expected) << i;
        EXPECT_EQ(cars[i]->gameObject().getComponent<OppTextureManager>()->type, expected) << i;
    }
    auto* traffic = dynamic_cast<Opponent*>(cars[3]);
    EXPECT_TRUE(traffic->gameObject().activeSelf());
    EXPECT_FALSE(traffic->healthBar->transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(traffic->pointer->activeSelf());

    const float healths[] = {34, 51, 68};
    for (int k = 0; k < 3; ++k) {
        f.race->opponentsTakenDown = k;
        f.race->startSequence(f.race->spawnOneOpponent());
        // Health is read after a few steps because the released car sets it in its own start,
        // which does not run inside the call above.
        f.step(3);  // its own start has run
        auto* target = f.race->targetOpponent->getComponent<Opponent>();
        EXPECT_EQ(target, cars[size_t(k)]);
        EXPECT_FLOAT_EQ(target->health, healths[k]) << k;
        EXPECT_FLOAT_EQ(target->actualHealth, healths[k]) << k;
    }
}
