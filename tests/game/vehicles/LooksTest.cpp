// Vehicle looks: rival paints and smash-and-crash targets, the police-chase
// paint order, the riders' leans from the steering, the light bar's pulse,
// spinning parts and the player car's fittings per mode.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldBend.h"
#include "game/content/art/Vehicles.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/state/PrefKeys.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/looks/AnimationHandling.h"
#include "game/vehicles/looks/AnimationPlaying.h"
#include "game/vehicles/looks/OppTextureManager.h"
#include "game/vehicles/looks/OpponentAnimationHandling.h"
#include "game/vehicles/looks/RiderClips.h"
#include "game/vehicles/looks/RotateContinuousBy.h"
#include "game/vehicles/looks/Siren.h"
#include "game/vehicles/looks/VehicleTexture.h"

namespace bendway {
namespace {

using engine::GameObject;
using engine::Vec3;

struct Car : Vehicle {};

// Each call makes a new texture. The tests compare textures by pointer, so two calls with the same
// v would still count as different paints.
engine::TexturePtr shade(unsigned char v) {
    return std::make_shared<engine::Texture>(engine::Image(2, 2, {v, v, v, 255}));
}

struct LooksTest : ::testing::Test {
    engine::World world;
    GamePlay* race = nullptr;
    MapManager* map = nullptr;
    std::vector<engine::TexturePtr> paints;

    void SetUp() override {
        // Controller and map standing still; the tests set their fields.
        GameObject& holder = world.createObject("Race");
        holder.setActive(false);
        race = &holder.addComponent<GamePlay>();
        race->controller = &holder.addComponent<engine::WorldBend>();
        map = &holder.addComponent<MapManager>();
        // The looks are handed no race or map and find them through these static pointers, so both
        // must be set before the first step.
        GamePlay::agent = race;
        MapManager::agent = map;
        race->gameType = GameType::LAP_RACE;
        race->lapLength = 1000;
        for (int i = 0; i < 6; ++i) paints.push_back(shade((unsigned char)(40 * i)));
        resetRaceStatics();
    }
    // Runs before the world member is destroyed, so neither a dying component nor the next test
    // finds a static pointer into this world.
    void TearDown() override {
        GamePlay::agent = nullptr;
        GamePlay::playerStandIn = nullptr;
        MapManager::agent = nullptr;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }

    // Builds one car with its fields filled in before its first step, the step in which it picks a
    // paint. The body starts on sharedBody and moves to its own copy when painted.
    OppTextureManager& paintedCar(int type = 0) {
        OppTextureManager* m = nullptr;
        world.build([&] {
            GameObject& car = world.createObject("Car");
            GameObject& body = world.createObject("Body", &car.transform());
            m = &car.addComponent<OppTextureManager>();
            m->body = &body.addComponent<engine::MeshRenderer>(nullptr, sharedBody);
            m->textures = paints;
            m->type = type;
            GameObject& marker = world.createObject("Pointer", &car.transform());
            marker.setActive(false);
            m->pointer = marker;
        });
        return *m;
    }
    // Looks through the renderer, so it sees the car's own material once it has one. Returns -1
    // when the texture is not among paints, as before the first step.
    int paintOf(const OppTextureManager& m) const {
        for (size_t i = 0; i < paints.size(); ++i)
            if (m.body->material->texture == paints[i]) return int(i);
        return -1;
    }
    engine::MaterialPtr sharedBody = engine::Material::make({1, 1, 1, 1});

    // playerStandIn is a bare pointer into the world: a test that destroys this car has to clear
    // it before the next step.
    Car& standInPlayer(float speed) {
        Car& p = world.createObject("Player").addComponent<Car>();
        p.speed.z = speed;
        GamePlay::playerStandIn = &p;
        return p;
    }
};

TEST_F(LooksTest, PoliceTargetsTakeThePaintsFromTheLastBackwards) {
    race->gameType = GameType::POLICE_CHASE;
    // Target i gets paint 4 - 1 - i. The count goes down from this number and not from the six
    // paints, so paints 4 and 5 go unused here.
    map->policeModeTotalOpponents = 4;
    std::vector<int> order;
    for (int race = 0; race < 2; ++race) {
        resetRaceStatics();  // as a race start does
        for (int i = 0; i < 4; ++i) {
            OppTextureManager& target = paintedCar();
            if (i == 1) paintedCar(1);  // traffic between them leaves the count alone
            steps(1);
            order.push_back(paintOf(target));
        }
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 0, 3, 2, 1, 0}));
    // Each car painted its own copy of the shared material.
    EXPECT_EQ(sharedBody->texture, nullptr);
}

TEST_F(LooksTest, MoreTargetsThanPaintsStayWithinThePaints) {
    race->gameType = GameType::POLICE_CHASE;
    map->policeModeTotalOpponents = 2;
    // Counting down from 2 would give 1, 0, -1 and -2, so the third and fourth targets need their
    // index brought back into range. The -1 from paintOf would show a car left without a paint.
    for (int i = 0; i < 4; ++i) {
        OppTextureManager& target = paintedCar();
        steps(1);
        EXPECT_GE(paintOf(target), 0);
    }
    // The counter itself runs on past the two expected targets; it is the paint index that stays
    // in range.
    EXPECT_EQ(OppTextureManager::textureNumber, 4);
}

TEST_F(LooksTest, SmashAndCrashMarksAboutFortyFourInAHundredAsTargets) {
    race->gameType = GameType::SMASH_AND_CRASH;
    race->targetColor = 2;
    // Enough cars to judge a share: at 0.44 over 500 draws one standard deviation is about 0.022,
    // and the band of 0.05 accepts from 195 to 245 targets.
    constexpr int CARS = 500;
    std::vector<OppTextureManager*> cars;
    for (int i = 0; i < CARS; ++i) cars.push_back(&paintedCar());
    steps(1);
    int targets = 0;
    for (OppTextureManager* c : cars) {
        SCOPED_TRACE(c->number);
        bool target = c->number == race->targetColor;
        targets += target;
        EXPECT_EQ(paintOf(*c), c->number - 1);
        EXPECT_EQ(c->pointer->activeSelf(), target);
        Vec3 euler = c->pointer->transform().localEulerAngles();
        EXPECT_NEAR(euler.y, target ? 270.0f : 0.0f, 1e-3f);
    }
    EXPECT_NEAR(double(targets) / CARS, 0.44, 0.05);

    // A recycled car draws again and its marker follows its new colour.
    int changes = 0;
    for (OppTextureManager* c : cars) {
        int before = c->number;
        c->SetRandomTexture();
        changes += c->number != before;
        EXPECT_EQ(c->pointer->activeSelf(), c->number == race->targetColor);
    }
    // A new draw may give the old number again. With 0.44 for the target, independent draws repeat
    // at most 0.44 x 0.44 + 0.56 x 0.56 = 0.51 of the time, so a quarter changed is a loose floor.
    EXPECT_GT(changes, CARS / 4);
}

TEST_F(LooksTest, GridPaintsFollowTheIndexOutsideSmashAndCrash) {
    OppTextureManager& car = paintedCar();
    steps(1);  // its own start draws a random paint first
    // The index wraps over the six paints: 15 gives 15 - 12 = 3. An index of -1 has to give 5,
    // though -1 % 6 is -1 in C++.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {5, 5}, {6, 0}, {15, 3}, {-1, 5}};
    for (auto [index, painted] : cases) {
        car.setTexture(index);
        EXPECT_EQ(paintOf(car), painted) << index;
    }
    EXPECT_FALSE(car.pointer->activeSelf());
}

struct Rider {
    GameObject* root;
    GameObject* rider;
    GameObject* helmet;
    engine::Animation* anim;
};

// Sets up the parts and one lean clip per direction before the caller adds a lean component, which
// needs to find the clips there. Passing false for withRiding gives a model without the riding
// loop.
Rider makeRider(engine::World& world, const RiderRig& rig, bool withRiding = true) {
    Rider r{};
    world.build([&] {
        r.root = &world.createObject("InnerCar");
        r.rider = &world.createObject(RIDER_PART, &r.root->transform());
        r.helmet = &world.createObject(HELMET_PART, &r.root->transform());
        r.anim = &r.root->addComponent<engine::Animation>();
        if (withRiding) r.anim->addClip(ridingClip(rig));
        r.anim->addClip(leanClip(rig, -1));
        r.anim->addClip(leanClip(rig, 1));
    });
    return r;
}

// Degrees the part rolls to the right (its up axis towards +x).
float rollRight(const GameObject& part) {
    Vec3 up = part.transform().localRotation() * Vec3(0, 1, 0);
    // An upright part has its up axis at (0, 1) and gives 0; an axis at (0.5, 0.866) gives 30.
    // Leaving z out means that a slight pitch alone reads as no roll.
    return float(std::atan2(up.x, up.y) * 180 / M_PI);
}

TEST_F(LooksTest, PlayerRiderLeansBySteeringScaledPerMode) {
    struct Case {
        int gameType;
        float steering;
        float left, right;  // normalized times
        float rollDegrees;  // rightwards; the pose stops at the clip's end
    };
    const RiderRig rig = playerRiderRig(art::playerVehicle(0));
    // The right lean's time is the steering times a factor, 2 in a lap race and 6 in the chase and
    // in smash and crash; the left gets the negative. In a chase 0.25 gives 1.5 and -1.5, and the
    // pose stops at a full lean though the time runs on. A negative time holds the clip's start,
    // so just one of the leans moves the rider.
    const std::vector<Case> cases = {
        {GameType::LAP_RACE, 0.25f, -0.5f, 0.5f, 0.5f * rig.leanDegrees},
        {GameType::POLICE_CHASE, 0.25f, -1.5f, 1.5f, rig.leanDegrees},
        {GameType::LAP_RACE, -0.3f, 0.6f, -0.6f, -0.6f * rig.leanDegrees},
        {GameType::SMASH_AND_CRASH, -0.1f, 0.6f, -0.6f, -0.6f * rig.leanDegrees},
        {GameType::LAP_RACE, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType) + " steering " +
                     std::to_string(c.steering));
        race->gameType = c.gameType;
        // The riding loop held, so only the lean moves the rider.
        race->raceStatus = RaceStatus::NOT_STARTED;
        race->inputHorizontal = c.steering;
        Rider r = makeRider(world, rig);
        auto& h = r.root->addComponent<AnimationHandling>();
        steps(1);
        ASSERT_TRUE(h.leanLeft && h.leanRight);
        // Additive on a high layer, so the lean is laid over the riding loop instead of replacing
        // it.
        EXPECT_EQ(h.leanLeft->layer, 10);
        EXPECT_EQ(h.leanLeft->blendMode, engine::AnimationBlendMode::Additive);
        EXPECT_EQ(h.leanRight->wrapMode, engine::WrapMode::ClampForever);
        EXPECT_NEAR(h.leanLeft->normalizedTime(), c.left, 1e-5f);
        EXPECT_NEAR(h.leanRight->normalizedTime(), c.right, 1e-5f);
        // The times are checked after the first step; the pose is read one step later, when the
        // animation has applied them.
        steps(1);
        EXPECT_NEAR(rollRight(*r.rider), c.rollDegrees, 0.05f);
        EXPECT_NEAR(rollRight(*r.helmet), c.rollDegrees, 0.05f);
        // The seat stays put: the rider turns about it.
        Vec3 seat = r.rider->transform().localPosition() +
                    r.rider->transform().localRotation() * (rig.pivot - rig.parts[0].rest);
        // The rider part rests at parts[0].rest, so pivot - rest is the seat as seen from the
        // part. Turned with the part and added to its position, it must land on the pivot again.
        EXPECT_NEAR(glm::length(seat - rig.pivot), 0.0f, 1e-3f);
        world.destroy(r.root);
        steps(1);
    }
}

TEST_F(LooksTest, PlayerRiderRidesAtTheCarsSpeedOnlyWhileRacing) {
    Car& player = standInPlayer(1.6f);
    Rider r = makeRider(world, playerRiderRig(art::playerVehicle(2)));
    r.root->addComponent<AnimationHandling>();
    struct Case {
        int raceStatus, isPaused;
        float speed;
    };
    // The loop is held by a speed of 0 and is not stopped, so it stays playing throughout. Once
    // the race is over it still follows the car at 1.6.
    for (Case c : {Case{RaceStatus::NOT_STARTED, 0, 0.0f}, Case{RaceStatus::RACING, 0, 1.6f},
                   Case{RaceStatus::RACING, 1, 0.0f}, Case{RaceStatus::OVER, 0, 1.6f}}) {
        race->raceStatus = c.raceStatus;
        race->isPaused = c.isPaused;
        steps(1);
        EXPECT_FLOAT_EQ((*r.anim)[RIDING_STATE].speed, c.speed)
            << "status " << c.raceStatus << " paused " << c.isPaused;
    }
    EXPECT_TRUE(r.anim->isPlaying(RIDING_STATE));
    EXPECT_EQ((*r.anim)[RIDING_STATE].wrapMode, engine::WrapMode::Loop);
    player.speed.z = 0;
}

TEST_F(LooksTest, RivalRiderLeansIntoStrongBendsAheadOnly) {
    Rider r = makeRider(world, rivalRiderRig());
    auto& h = r.root->addComponent<OpponentAnimationHandling>();
    engine::WorldBend& bend = *race->controller;
    // Sets where the curve begins for this test: a car at 80 lies beyond 50, one at 20 falls short
    // of it.
    bend.horizontalOffset = 50;
    r.root->transform().setPosition({0, 0, 80});
    steps(1);

    struct Case {
        float amount;
        float carZ;
        float inputHorizontal;
    };
    // The order of the rows matters: the fourth expects 0.8 because the third set it. Amounts of
    // 0.25 and -0.29 count as straight, and a stronger one gives its negative.
    const std::vector<Case> cases = {
        {0.25f, 80, 0.0f},   // gentle: straight
        {-0.29f, 80, 0.0f},  // gentle the other way
        {-0.8f, 80, 0.8f},   // strong: lean against the bend amount
        {0.5f, 20, 0.8f},    // not yet out where the road curves: keeps the last value
        {0.5f, 80, -0.5f},
    };
    for (const Case& c : cases) {
        bend.horizontalAmount = c.amount;
        r.root->transform().setPosition({0, 0, c.carZ});
        float before = h.inputSteer;
        steps(1);
        EXPECT_FLOAT_EQ(h.inputHorizontal, c.inputHorizontal) << c.amount << " at " << c.carZ;
        // A step closes 2/60 of the gap. From 0 towards 0.8 that gives 0.0267, and the next step
        // adds (0.8 - 0.0267) / 30 to reach 0.0524.
        float expected = before + (c.inputHorizontal - before) * (2.0f / 60.0f);
        EXPECT_NEAR(h.inputSteer, expected, 1e-5f);
        EXPECT_NEAR(h.leanRight->normalizedTime(), h.inputSteer, 1e-6f);
        EXPECT_NEAR(h.leanLeft->normalizedTime(), -h.inputSteer, 1e-6f);
    }
    EXPECT_FLOAT_EQ((*r.anim)[RIDING_STATE].speed, 0.0f);
    race->raceStatus = RaceStatus::RACING;
    steps(1);
    EXPECT_FLOAT_EQ((*r.anim)[RIDING_STATE].speed, 0.7f);
}

TEST_F(LooksTest, LeanOnlyModelFollowsTheSteeringQuickly) {
    Rider r = makeRider(world, rivalRiderRig(), false);
    auto& h = r.root->addComponent<AnimationPlaying>();
    race->inputHorizontal = 0.3f;
    steps(1);
    ASSERT_TRUE(h.leanRight);
    // The lean aims at twice the steering and closes 10/60 of the gap in a step: 0.6 / 6 = 0.1
    // after the first. After 120 more the gap is far below the tolerance.
    EXPECT_NEAR(h.inputSteer, 0.6f * 10 / 60, 1e-5f);
    steps(120);
    EXPECT_NEAR(h.inputSteer, 0.6f, 1e-4f);
    EXPECT_NEAR(h.leanLeft->normalizedTime(), -0.6f, 1e-4f);
    race->inputHorizontal = -0.9f;  // twice that is past a full lean
    steps(120);
    // The lean settles at -1, not at -1.8. Here the value itself is limited, where
    // AnimationHandling lets the clip's time run past 1.
    EXPECT_FLOAT_EQ(h.inputSteer, -1.0f);
    EXPECT_FLOAT_EQ(h.leanLeft->normalizedTime(), 1.0f);
}

TEST_F(LooksTest, SirenPulsesBetweenGreyAndWhite) {
    auto shared = engine::Material::make({1, 1, 1, 1});
    GameObject& bar = world.createObject("Siren");
    bar.addComponent<engine::MeshRenderer>(nullptr, shared);
    auto& siren = bar.addComponent<Siren>();
    std::vector<int> flips;  // steps at which the direction turned
    int direction = -1;
    float lowest = 1, highest = 0;
    for (int i = 1; i <= 60; ++i) {
        steps(1);
        ASSERT_TRUE(siren.mat);
        lowest = std::min(lowest, siren.mat->color.r);
        highest = std::max(highest, siren.mat->color.r);
        if (siren.fadeDirection != direction) {
            direction = siren.fadeDirection;
            flips.push_back(i);
        }
    }
    // Each half takes ten steps at a factor of 25/60 a step.
    ASSERT_GE(flips.size(), 5u);
    EXPECT_EQ(flips[0], 10);
    // Fading from 255 to 100 leaves 155 x (35/60)^9 = 1.21 after nine steps and 0.71 after ten.
    // Turning once within 1 of the end therefore takes ten steps, and it explains the 1/255 of
    // slack in the bounds below.
    for (size_t k = 1; k < flips.size(); ++k) EXPECT_EQ(flips[k] - flips[k - 1], 10);
    EXPECT_GE(lowest, 100 / 255.0f);
    EXPECT_LE(lowest, 101 / 255.0f);
    EXPECT_GE(highest, 254 / 255.0f);
    // The siren fades a copy of its own; otherwise other bars on the shared material would pulse
    // along.
    EXPECT_EQ(shared->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(LooksTest, SpinningPartsTurnWithThePlayersSpeed) {
    struct Case {
        Vec3 rotation;
        bool player;
        int paused;
        Vec3 afterThreeSteps;  // Euler degrees
    };
    // With a player, y turns by 7 times its speed and rotation.y goes unused: 14 x 3 = 42. Without
    // one, 5 x 3 = 15. The x turn still comes from rotation.
    const std::vector<Case> cases = {
        {{0, 5, 0}, false, 0, {0, 15, 0}},
        {{0, 5, 0}, true, 0, {0, 42, 0}},  // 2 x 7 a step
        {{10, 0, 0}, true, 0, {30, 42, 0}},
        {{0, 5, 0}, true, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Car* player = c.player ? &standInPlayer(2) : nullptr;
        race->isPaused = c.paused;
        GameObject& part = world.createObject("Fan");
        part.addComponent<RotateContinuousBy>().rotation = c.rotation;
        steps(3);
        // Built up turn by turn, because turns about two axes do not add up as Euler angles. That
        // is also why the y angle is compared directly just for rows without an x turn.
        engine::Quat expected{1, 0, 0, 0};
        float y = c.player ? 14 : c.rotation.y;
        if (!c.paused)
            for (int i = 0; i < 3; ++i) expected *= engine::eulerToQuat({c.rotation.x, y, 0});
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(part.transform().localRotation(), expected)), 1.0f, 1e-5f);
        if (c.rotation.x == 0) {
            EXPECT_NEAR(part.transform().localEulerAngles().y, c.afterThreeSteps.y, 1e-3f);
        }
        world.destroy(&part);
        if (player) world.destroy(&player->gameObject());
        // Cleared before the step, which would otherwise run with a pointer to a destroyed car.
        GamePlay::playerStandIn = nullptr;
        steps(1);
    }
}

TEST_F(LooksTest, PlayerCarIsDressedForTheMode) {
    struct Case {
        int type;
        bool police;
        bool sirenShown, bladesShown;
    };
    const std::vector<Case> cases = {
        {GameType::LAP_RACE, false, false, false},
        {GameType::KNOCK_OUT, false, false, false},
        {GameType::POLICE_CHASE, true, true, false},
        {GameType::SMASH_AND_CRASH, false, false, true},
        {GameType::SHOOTING, false, false, false},
    };
    auto normal = shade(1), cop = shade(2);
    for (const Case& c : cases) {
        // The mode comes from the stored preference here; race->gameType stays at LAP_RACE for the
        // whole test.
        world.prefs().setInt(keys::GAME_TYPE, c.type);
        auto mat = engine::Material::make({1, 1, 1, 1});
        GameObject* siren = nullptr;
        GameObject* blades = nullptr;
        world.build([&] {
            GameObject& car = world.createObject("Car");
            siren = &world.createObject("Siren", &car.transform());
            blades = &world.createObject("Blades", &car.transform());
            auto& v = car.addComponent<VehicleTexture>();
            v.mat = mat;
            v.siren = siren;
            v.blades = blades;
            v.normaTexture = normal;
            v.copTexture = cop;
        });
        steps(1);
        // The texture must land on the material handed in, not on a copy. That material is new for
        // each case, so an earlier case's texture cannot pass for this one's.
        EXPECT_EQ(mat->texture, c.police ? cop : normal) << "type " << c.type;
        EXPECT_EQ(siren->activeSelf(), c.sirenShown) << "type " << c.type;
        EXPECT_EQ(blades->activeSelf(), c.bladesShown) << "type " << c.type;
    }
}

}  // namespace
}  // namespace bendway
