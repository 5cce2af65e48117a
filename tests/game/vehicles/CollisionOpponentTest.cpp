// The player's car against computer cars: ramming and being rammed in each
// game type, the health window and hit immunity, police-chase damage.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/vehicles/Opponent.h"
#include "tests/game/vehicles/CollisionFixture.h"

namespace bendway::vehicletests {
namespace {

struct CollisionOpponent : CollisionFixture {
    engine::MaterialPtr wreck = engine::Material::make({0.1f, 0.1f, 0.1f, 1});

    // A still rival (its own driving off) with the player's box size.
    Opponent& rival(engine::Vec3 at, float speed = 0.5f, int type = 0, float health = 100) {
        Opponent* o = nullptr;
        world.build([&] {
            engine::GameObject& g = world.createObject("Rival");
            g.transform().setPosition(at);
            g.addComponent<engine::BoxCollider>(engine::Vec3(0, 0.5f, 0), CAR_SIZE).isTrigger =
                true;
            o = &g.addComponent<Opponent>();
            engine::GameObject& body = world.createObject("Body", &g.transform());
            body.addComponent<engine::MeshRenderer>(nullptr, engine::Material::make({1, 0, 0, 1}));
            o->body = &body;
            o->blackMaterial = wreck;
            o->speed.z = speed;
            o->type = type;
            o->health = health;
        });
        o->setEnabled(false);
        return *o;
    }

    // One contact: the rival comes alongside for a step, then leaves.
    void touch(Opponent& o, engine::Vec3 at) {
        o.transform().setPosition(at);
        steps(1);
        o.transform().setPosition({50, 0, at.z});
        steps(1);
    }
};

struct Ram {
    int type;
    float rivalZ;  // ahead of the player when positive
    float playerSpeed, rivalSpeed;
    float health;
    int knockedOut;
    float rivalDz;  // how far the rival was shoved back
};

class Ramming : public CollisionOpponent, public ::testing::WithParamInterface<Ram> {};

TEST_P(Ramming, OutcomeByGameType) {
    const Ram& c = GetParam();
    race->gameType = c.type;
    car->speed.z = 1;
    Opponent& o = rival({0, 0, c.rivalZ});
    steps(1);

    // The player's own coasting takes a few thousandths in the same step.
    EXPECT_NEAR(car->speed.z, c.playerSpeed, 0.01f);
    EXPECT_FLOAT_EQ(o.speed.z, c.rivalSpeed);
    EXPECT_EQ(race->health, c.health);
    EXPECT_EQ(car->isKnockedOut, c.knockedOut);
    EXPECT_FLOAT_EQ(o.transform().position().z, c.rivalZ + c.rivalDz);
    EXPECT_EQ(Player::opponentHitFlag, 0);
    EXPECT_GE(count("Flash"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Types, Ramming,
    ::testing::Values(
        Ram{GameType::LAP_RACE, 2, 0.3f, 0.5f, 3 - 1, 0, 0},  // running into the car ahead
        Ram{GameType::KNOCK_OUT, 2, 0.3f, 0.5f, 3 - 1, 0, 0},
        Ram{GameType::LAP_RACE, -2, 1, 0.6f, 3, 0, -2},  // rammed from behind: no health lost
        Ram{GameType::KNOCK_OUT, -2, 1, 0.6f, 3, 0, -2},
        Ram{GameType::POLICE_CHASE, 2, 1, 0.5f, 3, 0, 0},  // chase: the target pays, not the player
        Ram{GameType::SMASH_AND_CRASH, 2, 1, 0.5f, 3, 0, 0},  // side contact pushes the target away
        Ram{GameType::SMASH_AND_CRASH, -2, 1, 0.5f, 3, 0, -2},  // shoved back, then slowed to half
        Ram{GameType::SHOOTING, 2, 0.3f, 0.5f, 3 - 1, 0, 0},    // shooting: a bump costs a point
        Ram{GameType::SHOOTING, -2, 1, 0.5f, 3, 0, -4}));       // shoved twice, not knocked out

TEST_F(CollisionOpponent, RammedFromBehindShovesTheRivalFourAside) {
    Opponent& o = rival({0, 0, -2});
    steps(1);
    EXPECT_FLOAT_EQ(std::abs(o.transform().position().x), 4);
}

struct Window {
    std::vector<int> gaps;  // steps between contacts
    float health;
    int opponentHitFlag;
};

class HealthWindow : public CollisionOpponent, public ::testing::WithParamInterface<Window> {};

TEST_P(HealthWindow, OnePointPerSecondAtMost) {
    const Window& c = GetParam();
    Opponent& o = rival({50, 0, 2});
    for (int gap : c.gaps) {
        steps(gap);
        touch(o, {0, 0, 2});
    }
    EXPECT_EQ(race->health, c.health);
    EXPECT_EQ(Player::opponentHitFlag, c.opponentHitFlag);
    EXPECT_EQ(crashLook(), c.opponentHitFlag == 1);
}

INSTANTIATE_TEST_SUITE_P(Contacts, HealthWindow,
                         ::testing::Values(Window{{0}, 2, 0},
                                           Window{{0, 10}, 2, 0},  // inside the immunity
                                           Window{{0, 40}, 2, 0},  // inside the second
                                           Window{{0, 70}, 1, 0}, Window{{0, 70, 70}, 0, 1}));

TEST_F(CollisionOpponent, ShootingRunIsWreckedByTheBumpThatTakesTheLastPoint) {
    race->gameType = GameType::SHOOTING;
    Opponent& o = rival({50, 0, 2});
    for (int bump = 1; bump <= 3; ++bump) {
        steps(70);
        touch(o, {0, 0, 2});
        EXPECT_EQ(race->health, 3 - bump);
        EXPECT_EQ(car->isKnockedOut, bump == 3 ? 1 : 0) << bump;
    }
    EXPECT_TRUE(crashLook());
}

TEST_F(CollisionOpponent, ChaseTargetLosesSeventeenPerContactAndIsWreckedAtZero) {
    race->gameType = GameType::POLICE_CHASE;
    Opponent& o = rival({50, 0, 2}, 0.5f, 0, 34);
    // Staying in contact takes nothing more.
    o.transform().setPosition({0.5f, 0, 2});
    steps(20);
    EXPECT_EQ(o.health, 17);
    EXPECT_EQ(o.triggerFlag, 1);
    // Pushed away from the player, who is on its left.
    EXPECT_FLOAT_EQ(o.targetX, 0.5f + 3);
    EXPECT_FLOAT_EQ(o.speed.x, 0.3f);

    o.transform().setPosition({50, 0, 2});
    steps(1);
    EXPECT_EQ(o.triggerFlag, 0);  // cleared as the cars parted
    touch(o, {0.5f, 0, 2});
    EXPECT_EQ(o.health, 0);
    EXPECT_FALSE(o.getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(o.body->getComponent<engine::MeshRenderer>()->material, wreck);
    EXPECT_EQ(race->health, 3);
    EXPECT_EQ(Player::opponentHitFlag, 0);
}

TEST_F(CollisionOpponent, ChaseTrafficCrashesThePlayerAtOnce) {
    race->gameType = GameType::POLICE_CHASE;
    race->health = 3;
    Opponent& o = rival({0, 0, 2}, 0.5f, 1);
    steps(1);
    EXPECT_EQ(race->health, 0);
    EXPECT_EQ(Player::opponentHitFlag, 1);
    EXPECT_TRUE(crashLook());
    EXPECT_EQ(o.health, 100);
    EXPECT_GE(o.distance, car->distance + 600);
}

TEST_F(CollisionOpponent, SideBySideIsNotVertical) {
    struct Gap {
        float dz;
        bool vertical;
    };
    // Both boxes are 4 long: apart means more than 0.8 x 4.
    Opponent& o = rival({50, 0, 0});
    for (Gap g : {Gap{3.1f, false}, Gap{3.3f, true}, Gap{-3.3f, true}, Gap{0, false}}) {
        o.transform().setPosition({50, 0, g.dz});
        EXPECT_EQ(Player::isVertical(car->gameObject(), o.gameObject()), g.vertical) << g.dz;
    }
}

}  // namespace
}  // namespace bendway::vehicletests
