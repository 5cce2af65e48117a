// The player's car against the road border, road objects, pick-ups and
// checkpoint gates.
#include <gtest/gtest.h>

#include "tests/game/vehicles/CollisionFixture.h"

namespace bendway::vehicletests {
namespace {

struct CollisionRoadside : CollisionFixture {};

// One contact at x, where both the car and the item are put. The sign of x gives the side: 5
// expects flag 1, -5 expects -1, and 0 expects no side and no slowing.
struct Scrape {
    const char* tag;
    float x;
    int flagBefore;
    int flagAfter;
    bool slowed;
};

class BorderScrape : public CollisionRoadside, public ::testing::WithParamInterface<Scrape> {};

TEST_P(BorderScrape, SetsTheSideOnceAndSlowsTheCar) {
    const Scrape& c = GetParam();
    placeCar(c.x);
    Player::sideHitFlag = c.flagBefore;
    car->speed.z = 1;
    item(c.tag, {c.x, 0, 0});
    steps(1);

    // A side already flagged costs nothing more, but the other side counts anew: with the flag at
    // 1, an item at x -5 turns it to -1 and halves the speed.
    EXPECT_EQ(Player::sideHitFlag, c.flagAfter);
    // Coasting takes a little more in the same step.
    EXPECT_NEAR(car->speed.z, c.slowed ? 0.5f : 1.0f, 0.01f);
    EXPECT_EQ(crashLook(), c.slowed);
    EXPECT_EQ(count("Smoke"), c.slowed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Types1To3, BorderScrape,
    ::testing::Values(Scrape{"Border", 5, 0, 1, true}, Scrape{"Border", 5, 1, 1, false},
                      Scrape{"Border", -5, 0, -1, true}, Scrape{"RoadObject", -5, 1, -1, true},
                      Scrape{"RoadObject", -5, -1, -1, false}, Scrape{"Border", 0, 0, 0, false}));

TEST_F(CollisionRoadside, BorderKnocksOutSmashAndShootingRuns) {
    for (int type : {GameType::SMASH_AND_CRASH, GameType::SHOOTING}) {
        race->gameType = type;
        // The first pass leaves the car knocked out and stopped; both are set back so that the
        // second pass has to produce them again.
        car->isKnockedOut = 0;
        car->speed.z = 1;
        engine::GameObject& border = item("Border", {0, 0, 0});
        steps(1);
        EXPECT_EQ(car->speed.z, 0) << type;
        EXPECT_EQ(car->isKnockedOut, 1) << type;
        EXPECT_EQ(Player::sideHitFlag, 0) << type;
        EXPECT_TRUE(crashLook()) << type;
        // Removed, with a step to let it go, so the next pass meets a single new border.
        world.destroy(&border);
        steps(1);
    }
}

struct PickUp {
    const char* tag;
    float fuelBefore;
    float fuelAfter;
    int coins;
    int nitros;
    const char* effect;
    bool itemStays;  // hidden for reuse rather than destroyed
};

class PickUps : public CollisionRoadside, public ::testing::WithParamInterface<PickUp> {};

TEST_P(PickUps, CountAndTakeTheItem) {
    const PickUp& c = GetParam();
    race->fuel = c.fuelBefore;
    // Held by Ref because a coin or nitro is destroyed during the steps; the Ref can still be
    // tested afterwards, where a plain reference would dangle.
    engine::Ref<engine::GameObject> thing = &item(c.tag, {0.5f, 0, 1});
    steps(2);

    EXPECT_FLOAT_EQ(race->fuel, c.fuelAfter);
    EXPECT_EQ(race->coinsCollected, c.coins);
    EXPECT_EQ(race->nitroCount, c.nitros);
    ASSERT_EQ(bool(thing), c.itemStays);
    if (c.itemStays) {
        EXPECT_FALSE(thing->activeSelf());
    }
    engine::GameObject* effect = world.find(c.effect);
    ASSERT_NE(effect, nullptr);
    // The effect becomes a child of the car but appears where the item lay, not at the car's own
    // position.
    EXPECT_EQ(effect->transform().parent(), &car->transform());
    EXPECT_EQ(effect->transform().position(), engine::Vec3(0.5f, 0, 1));
}

// Fuel at 50 gains 10, while at 100 it gains 5 and stops at 105.
INSTANTIATE_TEST_SUITE_P(Kinds, PickUps,
                         ::testing::Values(PickUp{"Coin", 80, 80, 1, 0, "CoinSparkle", false},
                                           PickUp{"Fuel", 100, 105, 0, 0, "FuelSparkle", true},
                                           PickUp{"Fuel", 50, 60, 0, 0, "FuelSparkle", true},
                                           PickUp{"Nitro", 80, 80, 0, 1, "NitroSparkle", false}));

// The coins overlap the 4-long car in the same step, so three contacts arrive together and none
// may mask another.
TEST_F(CollisionRoadside, EveryCoinCounts) {
    for (float z : {0.0f, 0.5f, 1.0f}) item("Coin", {0, 0, z});
    steps(1);
    EXPECT_EQ(race->coinsCollected, 3);
}

TEST_F(CollisionRoadside, NothingCountsOnceTheRaceIsOverOrWon) {
    struct Ended {
        int raceStatus, winFlag;
    };
    // Off centre, because a border at x 0 leaves sideHitFlag at 0 even in a running race.
    placeCar(0.5f);
    for (Ended e : {Ended{RaceStatus::OVER, 0}, Ended{RaceStatus::RACING, 1}}) {
        race->raceStatus = e.raceStatus;
        race->winFlag = e.winFlag;
        engine::GameObject& coin = item("Coin", {0.5f, 0, 0});
        item("Border", {0.5f, 0, 0});
        steps(1);
        EXPECT_EQ(race->coinsCollected, 0);
        EXPECT_EQ(Player::sideHitFlag, 0);
        EXPECT_FALSE(coin.isDestroying());
    }
}

TEST_F(CollisionRoadside, CheckpointTurnsGreenAndKnocksOutTheLastCar) {
    engine::GameObject& gate = item("Checkpoint", {0, 0, 0}, {20, 5, 1});
    // The test keeps this pointer, so the green check passes only if the gate recolours the
    // board's own material and not a copy.
    auto board = engine::Material::make({1, 0.25f, 0.2f, 1});
    world.createObject("Board", &gate.transform())
        .addComponent<engine::MeshRenderer>(nullptr, board);
    steps(1);

    // With its collider off, the gate cannot report the same car again.
    EXPECT_FALSE(gate.getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(board->color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(race->knockOutFlag, 1);
}

TEST_F(CollisionRoadside, UnknownTagsAreIgnored) {
    // Below the 105 at which fuel stops, so a gain would show as well as a loss.
    race->fuel = 50;
    item("Road", {0, 0, 0});
    steps(1);
    EXPECT_EQ(race->fuel, 50);
    EXPECT_EQ(Player::sideHitFlag, 0);
    EXPECT_FALSE(crashLook());
}

}  // namespace
}  // namespace bendway::vehicletests
