// The roll-over flight of a wrecked car: the arc, the spin, the shadow, the
// explosion where it comes down, the drift and hiding of the smash modes,
// and the landing sound.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "game/scenes/ArtAssets.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/RollOn.h"
#include "tests/game/vehicles/CollisionFixture.h"

namespace bendway::vehicletests {
namespace {

using engine::GameObject;
using engine::Vec3;

struct RollOnTest : RaceFixture {
    GameObject* car = nullptr;
    GameObject* body = nullptr;
    GameObject* shadow = nullptr;
    RollOn* roll = nullptr;
    engine::AudioSource* voice = nullptr;

    // A still car (its driving off) with a body, a shadow under it and the
    // flight; it starts on the first step.
    void makeCar(Vec3 at, bool debug = false) {
        world.build([&] {
            car = &world.createObject("Car");
            car->transform().setPosition(at);
            body = &world.createObject("Center", &car->transform());
            shadow = &world.createObject("Shadow", &car->transform());
            shadow->transform().setLocalPosition({0, 0.03f, 0});
            voice = &car->addComponent<engine::AudioSource>();
            voice->playOnAwake = false;
            auto& opp = car->addComponent<Opponent>();
            opp.center = body;
            opp.shadow = shadow;
            roll = &car->addComponent<RollOn>();
            roll->body = body;
            roll->shadow = shadow;
            roll->explosion = markerTemplate("Boom");
            roll->blast = scenes::clipOf("blast");
            roll->debugFlag = debug;
        });
        car->getComponent<Opponent>()->setEnabled(false);
        steps(1);
    }

    std::vector<GameObject*> booms() {
        std::vector<GameObject*> out;
        for (auto& o : world.objects())
            if (o->name() == "Boom" && !o->isDestroying()) out.push_back(o.get());
        return out;
    }
};

struct Flight {
    int gameType;
    bool right;
    float sideways;  // where it comes down, from the start
    float spin;      // degrees of body turn per step
    float drift;     // z per step
    bool sound;      // the landing is hard enough to hear
};

class Flights : public RollOnTest, public ::testing::WithParamInterface<Flight> {};

TEST_P(Flights, ArcSpinShadowAndExplosionWhereItComesDown) {
    const Flight& f = GetParam();
    race->gameType = f.gameType;
    makeCar({1, 0, 20});
    const float sign = f.right ? 1.0f : -1.0f;
    if (f.right)
        roll->rollRight();
    else
        roll->rollLeft();

    int peakStep = 0, landStep = 0, voicesBefore = world.audio().mixer().activeVoiceCount();
    float peak = 0, firstSpin = 0;
    bool heard = false;
    for (int step = 1; step <= 80 && !landStep; ++step) {
        steps(1);
        Vec3 p = car->transform().position();
        if (step == 1) {
            // The body turns about the road axis, away from the side it flies to.
            engine::Quat q = body->transform().localRotation();
            firstSpin = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(q.w))));
            EXPECT_LT(q.z * sign, 0);
            EXPECT_NEAR(p.z, 20 + f.drift, 1e-4);
        }
        if (roll->rollFlag) {
            EXPECT_NEAR(shadow->transform().position().x, p.x, 1e-4);
            EXPECT_NEAR(shadow->transform().position().y, 0.01f, 1e-4);
        }
        if (p.y > peak) peak = p.y, peakStep = step;
        heard = heard || world.audio().mixer().activeVoiceCount() > voicesBefore;
        if (!roll->rollFlag) landStep = step;
    }
    EXPECT_NEAR(peak, 3.75f, 0.01f);
    EXPECT_TRUE(peakStep == 27 || peakStep == 28) << peakStep;
    EXPECT_EQ(landStep, 56);
    EXPECT_NEAR(firstSpin, f.spin, 0.01f);
    EXPECT_EQ(heard, f.sound);

    // One explosion where it came down; the car leaves the flight at z -1.
    std::vector<GameObject*> b = booms();
    ASSERT_EQ(b.size(), 1u);
    Vec3 at = car->transform().position();
    EXPECT_NEAR(at.x, 1 + sign * f.sideways, 0.05f);
    EXPECT_LT(at.y, 0);
    EXPECT_EQ(at.z, -1);
    EXPECT_NEAR(b[0]->transform().position().x, at.x, 1e-4);
    EXPECT_NEAR(shadow->transform().position().x, at.x, 1e-4);
    EXPECT_NEAR(shadow->transform().position().y, at.y + 0.03f, 1e-4);
    EXPECT_EQ(roll->bounceCount, 0);

    // The smash modes hide the wreck, and the explosion goes back with the road.
    const bool smash = isSmashMode(f.gameType);
    EXPECT_EQ(body->activeSelf(), !smash);
    float z = b[0]->transform().position().z;
    steps(10);
    EXPECT_NEAR(b[0]->transform().position().z - z, smash ? 1.0f : 0.0f, 1e-3);
    EXPECT_EQ(booms().size(), 1u) << "the next steps explode nothing more";
}

INSTANTIATE_TEST_SUITE_P(RollOn, Flights,
                         ::testing::Values(Flight{1, true, 5.04f, 15.75f, 0, false},
                                           Flight{2, false, 5.04f, 15.75f, 0, false},
                                           Flight{3, true, 5.04f, 15.75f, 0, false},
                                           Flight{4, false, 10.08f, 18, -0.1f, true},
                                           Flight{5, true, 10.08f, 18, -0.1f, true}));

TEST_F(RollOnTest, AFlightBelowTheRoadCountsNoLandingAndExplodesPastMinusEightAndAHalf) {
    race->gameType = GameType::LAP_RACE;
    makeCar({0, -5, 10});
    roll->rollRight();
    int step = 0;
    while (roll->rollFlag && step < 200) {
        steps(1);
        ++step;
        if (roll->rollFlag) {
            EXPECT_EQ(roll->isInAir, 0);
        }
    }
    EXPECT_EQ(step, 67);
    EXPECT_LT(car->transform().position().y, -8.5f);
    EXPECT_EQ(booms().size(), 1u);
}

TEST_F(RollOnTest, ARollStartedAgainInFlightRestartsTheArcFromWhereTheCarIs) {
    race->gameType = GameType::LAP_RACE;
    makeCar({0, 0, 10});
    roll->rollRight();
    steps(20);
    Vec3 mid = car->transform().position();
    roll->rollLeft();
    EXPECT_NEAR(roll->x1, mid.x, 1e-5);
    EXPECT_NEAR(roll->y1, mid.y, 1e-5);
    EXPECT_NEAR(roll->x3, mid.x - 5, 1e-5);
    steps(1);
    EXPECT_LT(car->transform().position().x, mid.x);
    EXPECT_GT(car->transform().position().y, mid.y);
}

TEST_F(RollOnTest, TheDebugSwitchExplodesOnceAtStart) {
    makeCar({0, 0, 10}, true);
    std::vector<GameObject*> b = booms();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->transform().position(), Vec3(0, 0, -10));
    EXPECT_FALSE(roll->debugFlag);
}

TEST_F(RollOnTest, SoundEffectsOffSilenceTheCar) {
    for (int option : {0, 2}) {
        world.prefs().setInt(keys::OPTION4, option);
        makeCar({0, 0, 10});
        EXPECT_EQ(voice->volume, option == 2 ? 0.0f : 1.0f) << option;
    }
}

}  // namespace
}  // namespace bendway::vehicletests
