// The road's items: checkpoint gates taken by the player or a rival ahead
// of him and armed again behind him, pick-up sets by game type and lap,
// the shot strength of computer cars and the smash mode's blades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/TrackItems.h"
#include "game/state/Monitor.h"
#include "game/vehicles/Blades.h"
#include "game/vehicles/Checkpoint.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/PickUpItem.h"
#include "game/vehicles/RollOn.h"
#include "game/vehicles/looks/OppTextureManager.h"
#include "tests/game/vehicles/CollisionFixture.h"

namespace bendway::vehicletests {
namespace {

using engine::GameObject;
using engine::Vec3;

// A gate's board turns green when the gate is taken and red when it is armed again. The colour it
// is built with is close to red but not equal, so a gate never taken can be told from one armed
// again.
constexpr engine::Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1};
constexpr engine::Color AS_BUILT{1, 0.25f, 0.2f, 1};

struct RoadItems : CollisionFixture {
    void SetUp() override {
        CollisionFixture::SetUp();
        // Away from the lap line, where the items keep to the lap arch.
        arch->transform().setPosition({0, 0, 0});
        // The arch was moved after the base set-up, so the items get two steps to settle with the
        // player at the start of the lap.
        drive(0);
    }

    // A still rival (its driving off) with the player's box size, a flight
    // and a shot strength.
    Opponent& rival(Vec3 at, float health = 100, int paint = 1) {
        // The pointer is filled inside the build, where the rival gets its parts, flight and
        // strength before it sets itself up.
        Opponent* o = nullptr;
        world.build([&] {
            GameObject& g = world.createObject("Rival");
            g.transform().setPosition(at);
            g.addComponent<engine::BoxCollider>(Vec3(0, 0.5f, 0), CAR_SIZE).isTrigger = true;
            o = &g.addComponent<Opponent>();
            GameObject& body = world.createObject("Body", &g.transform());
            body.addComponent<engine::MeshRenderer>(nullptr, engine::Material::make({1, 0, 0, 1}));
            o->body = &body;
            o->center = &body;
            o->shadow = &world.createObject("Shadow", &g.transform());
            o->blackMaterial = black;
            o->health = health;
            auto& roll = g.addComponent<RollOn>();
            roll.body = body;
            g.addComponent<Enemy>().shadow = o->shadow;
            // Switched off so that it does not choose a paint; the number is written by hand below
            // and decides which colour a wreck counts as.
            g.addComponent<OppTextureManager>().setEnabled(false);
        });
        // Stops the rival's own driving, so it stays where a test puts it. Its other components
        // keep running.
        o->setEnabled(false);
        o->getComponent<OppTextureManager>()->number = paint;
        return *o;
    }

    // The race's own gate, laid at a lap distance ahead of the player.
    Checkpoint& gate(float z) {
        GameObject& g =
            world.instantiate(scenes::checkpointTemplate(), {0, 2.5f, z}, engine::Quat(1, 0, 0, 0));
        // One step lets the gate start before a test reads it.
        steps(1);
        return *g.getComponent<Checkpoint>();
    }

    engine::Color board(Checkpoint& g) { return g.checkpointBoard->material->color; }
    // A gate is armed while its collider is enabled; with the collider off nothing can touch it.
    bool armed(Checkpoint& g) { return g.getComponent<engine::BoxCollider>()->enabled(); }

    // Moves the player along the lap; the items take their places from it,
    // and the step after meets what stands there.
    void drive(float lapDistance) {
        // Only the lap distance is written. The first step moves the items relative to the player,
        // the second lets him touch what has arrived.
        car->distance = lapDistance;
        steps(2);
    }
};

// ---- checkpoint gates -------------------------------------------------------

struct GateCase {
    const char* name;
    // Chooses who moves: a rival put on the gate, or the player driven up to it.
    bool byRival;
    float gateZ;
    int rivalOut;  // the rival that touches it is already knocked out
    bool taken;
};

class Gates : public RoadItems, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gates, TheFirstCarToReachAGateAheadKnocksOutTheLast) {
    const GateCase& c = GetParam();
    race->gameType = GameType::KNOCK_OUT;
    Checkpoint& g = gate(c.gateZ);
    ASSERT_NEAR(g.transform().position().z, c.gateZ, 1e-3) << "it keeps its lap place";
    if (c.byRival) {
        // Built ten units past the farthest gate, then moved onto it, so the knocked-out state is
        // set before any touch.
        Opponent& o = rival({3, 0, 50});
        o.isKnockedOut = c.rivalOut;
        o.transform().setPosition({3, 0, c.gateZ});
        steps(1);
    } else {
        drive(c.gateZ);
    }
    // Flag, board and collider must change together. A touch that does not count leaves all three
    // alone, so a later car can still take the gate.
    EXPECT_EQ(race->knockOutFlag, c.taken ? 1 : 0);
    EXPECT_EQ(board(g), c.taken ? GREEN : AS_BUILT);
    EXPECT_EQ(armed(g), !c.taken);
}

// The player stands at 0, so a gate at -6 is behind him and a rival there takes nothing. A rival
// already out of the race does not count even ahead of him.
INSTANTIATE_TEST_SUITE_P(RoadItems, Gates,
                         ::testing::Values(GateCase{"PlayerReachesIt", false, 40, 0, true},
                                           GateCase{"RivalAheadOfThePlayer", true, 40, 0, true},
                                           GateCase{"RivalBehindThePlayer", true, -6, 0, false},
                                           GateCase{"KnockedOutRivalAhead", true, 40, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gate stays closed until the player is more than 200 units past it: at 239 he is 199 past 40
// and it is green, at 241 he is 201 past and it is armed.
TEST_F(RoadItems, AGateARivalTookIsNotTakenAgainByThePlayerAndArmsAgainBehindHim) {
    race->gameType = GameType::KNOCK_OUT;
    Checkpoint& g = gate(40);
    Opponent& o = rival({3, 0, 40});
    steps(1);
    ASSERT_EQ(race->knockOutFlag, 1);
    race->knockOutFlag = 0;  // the last car dropped out
    // Moved well off the gate, so from here on only the player could take it.
    o.transform().setPosition({50, 0, 200});

    drive(40);
    drive(45);
    EXPECT_EQ(race->knockOutFlag, 0) << "one knock-out per gate and lap";
    drive(239);
    EXPECT_EQ(board(g), GREEN) << "199 units past it stays green";
    drive(241);
    EXPECT_EQ(board(g), RED);
    EXPECT_TRUE(armed(g));

    // The next lap: the player reaches it first this time.
    car->lap = 2;
    // The lap distance counts on over the laps, so the same gate is met at 1000 + 40.
    drive(race->lapLength + 40.0f);
    EXPECT_EQ(race->knockOutFlag, 1);
    EXPECT_EQ(board(g), GREEN);
}

// ---- pick-up sets -------------------------------------------------------------

struct SetCase {
    int gameType;
    // Tags of the children in creation order, before and after the set has started. The order
    // matters, since removal works from the front.
    std::vector<std::string> tags;
    std::vector<std::string> kept;
};

class PickUpSets : public RoadItems, public ::testing::WithParamInterface<SetCase> {};

// Removal starts at the first child and ends at the first one the mode keeps; whatever follows
// stays, even fuel. In mode 3 fuel, nitro, fuel becomes nitro, fuel, because the nitro ends the
// removal.
TEST_P(PickUpSets, ModesWithoutFuelOrNitroDropThemUpToTheFirstKeptPickUp) {
    const SetCase& c = GetParam();
    race->gameType = c.gameType;
    GameObject* set = nullptr;
    world.build([&] {
        set = &world.createObject("PickUps");
        set->transform().setPosition({0, 0, 300});
        set->addComponent<PickUpItem>();
        for (const std::string& tag : c.tags)
            world.createObject(tag, &set->transform()).setTag(tag);
    });
    steps(2);
    std::vector<std::string> kept;
    for (engine::Transform* t : set->transform().children()) kept.push_back(t->gameObject().tag());
    EXPECT_EQ(kept, c.kept);
}

// Modes 1 and 2 keep everything. Mode 3 drops leading fuel, mode 4 drops both kinds and can empty
// the set, and mode 5 drops the leading nitro but not the fuel behind the coin.
INSTANTIATE_TEST_SUITE_P(
    RoadItems, PickUpSets,
    ::testing::Values(SetCase{1, {"Fuel", "Nitro", "Fuel"}, {"Fuel", "Nitro", "Fuel"}},
                      SetCase{2, {"Fuel", "Fuel", "Coin"}, {"Fuel", "Fuel", "Coin"}},
                      SetCase{3, {"Fuel", "Fuel", "Coin"}, {"Coin"}},
                      SetCase{3, {"Coin", "Fuel"}, {"Coin", "Fuel"}},
                      SetCase{3, {"Fuel", "Nitro", "Fuel"}, {"Nitro", "Fuel"}},
                      SetCase{4, {"Fuel", "Nitro", "Fuel"}, {}},
                      SetCase{5, {"Nitro", "Coin", "Fuel"}, {"Coin", "Fuel"}}));

TEST_F(RoadItems, ACollectedFuelCanComesBackTheNextLapACoinDoesNot) {
    GameObject* set = nullptr;
    world.build([&] {
        set = &world.createObject("PickUps");
        set->transform().setPosition({0, 0, 60});
        set->addComponent<PickUpItem>();
    });
    GameObject& fuel = item("Fuel", {0, 0, 60});
    GameObject& coin = item("Coin", {0, 0, 60});
    // Both items lie where the set lies, so a single drive to 60 collects them together.
    fuel.transform().setParent(&set->transform());
    coin.transform().setParent(&set->transform());
    drive(60);
    EXPECT_EQ(race->coinsCollected, 1);
    EXPECT_FALSE(fuel.activeSelf());
    // A can returns when the player is more than 200 units past: 200 - 60 = 140 is too early, 261
    // - 60 = 201 is enough. The coin is removed from the set instead of hidden, so it cannot
    // return.
    drive(200);
    EXPECT_FALSE(fuel.activeSelf()) << "140 units past, still collected";
    drive(261);
    EXPECT_TRUE(fuel.activeSelf());
    EXPECT_EQ(set->transform().childCount(), 1) << "the coin is gone for good";

    car->lap = 2;
    // Lap two meets the set at 1000 + 60. The can is taken again, and the coin count stays at 1.
    drive(race->lapLength + 60.0f);
    EXPECT_FALSE(fuel.activeSelf()) << "collected again on the next lap";
    EXPECT_EQ(race->coinsCollected, 1);
}

// ---- shot strength ----------------------------------------------------------------

struct ShotCase {
    int gameType;
    float x;
    // The score in the table is the power plus one: powers 0, 4 and 9 give 1, 5 and 10 points.
    int power;
    bool rollsRight;
    int score;
};

class ShotStrength : public RoadItems, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotStrength, ACarShotToPiecesRollsAwayFromTheMiddleAndScoresInShooting) {
    const ShotCase& c = GetParam();
    race->gameType = c.gameType;
    race->shootingScore = 10;
    race->seriesDestroyedCount = 2;
    Monitor::currentPower = c.power;
    Opponent& o = rival({c.x, 0, 30});
    auto& strength = *o.getComponent<Enemy>();
    // The first step fills the current strength, so the test may lower it only after this.
    steps(1);
    EXPECT_EQ(strength.currStrength, strength.fullStrength);

    // Anything above zero leaves the car standing. Taking 1 off makes it -0.5, and the next step
    // wrecks it.
    strength.currStrength = 0.5f;
    steps(1);
    EXPECT_FALSE(o.getComponent<RollOn>()->rollFlag) << "some strength left";
    strength.currStrength -= 1;
    steps(1);
    // The strength is replaced by a marker once the wreck is handled, and the later steps add no
    // second score.
    EXPECT_EQ(strength.currStrength, Enemy::SHOT_TO_PIECES);
    RollOn& roll = *o.getComponent<RollOn>();
    EXPECT_TRUE(roll.rollFlag);
    // The side of the road decides the roll: right of the middle rolls right, left of it rolls
    // left, and a car exactly on the middle rolls left too.
    EXPECT_EQ(roll.speedX > 0, c.rollsRight);
    EXPECT_EQ(race->shootingScore, 10 + c.score);
    // The series count moves only together with the score, from 2 to 3.
    EXPECT_EQ(race->seriesDestroyedCount, c.score ? 3 : 2);
    steps(5);
    EXPECT_EQ(race->shootingScore, 10 + c.score) << "once per car";

    // Shown again fresh, it has its full strength back.
    o.shadow->setActive(false);
    // Showing the car must undo the marker, or it would come back as an already wrecked one.
    o.showVehicle();
    EXPECT_EQ(strength.currStrength, strength.fullStrength);
    EXPECT_TRUE(o.shadow->activeSelf());
}

// The last row is another mode: the car still rolls, but earns no points and leaves the series
// count alone.
INSTANTIATE_TEST_SUITE_P(RoadItems, ShotStrength,
                         ::testing::Values(ShotCase{5, 3, 0, true, 1}, ShotCase{5, -3, 4, false, 5},
                                           ShotCase{5, 0, 9, false, 10},
                                           ShotCase{4, 3, 4, true, 0}));

// ---- blades ---------------------------------------------------------------------------

struct BladeCase {
    const char* name;
    int gameType;
    float health;
    int paint;
    float rivalX;
    int playerOut;
    bool wrecked;
    // Wrecks added to the total: one when the rival's paint is the target colour 3, otherwise
    // none, although a car of another colour is wrecked all the same.
    int counted;
};

class BladeHits : public RoadItems, public ::testing::WithParamInterface<BladeCase> {};

TEST_P(BladeHits, ACutCostsAHundredAndWrecksCountByColour) {
    const BladeCase& c = GetParam();
    race->gameType = c.gameType;
    race->targetColor = 3;
    world.build([&] {
        GameObject& edge = world.createObject("Blades", &car->transform());
        // Three units wide, so the edge reaches 1.5 to each side of the player. It is a trigger,
        // as the hit is only reported and pushes nothing.
        edge.addComponent<engine::BoxCollider>(Vec3(0, 0.5f, 0), Vec3(3, 1, 4.4f)).isTrigger = true;
        edge.addComponent<Blades>();
    });
    car->isKnockedOut = c.playerOut;
    // Only the blades reach it: they stick out past the car's own box.
    Opponent& o = rival({40, 0, 1}, c.health, c.paint);
    steps(1);
    o.transform().setPosition({c.rivalX, 0, 1});
    steps(1);

    // Blades cut only in smash mode and only while the player is still in the race.
    const bool cut = c.gameType == GameType::SMASH_AND_CRASH && !c.playerOut;
    // Health stops at zero: 100 ends at 0 and is a wreck, 150 ends at 50 and drives on.
    EXPECT_EQ(o.health, cut ? std::max(c.health - 100, 0.0f) : c.health);
    EXPECT_EQ(o.body->getComponent<engine::MeshRenderer>()->material == black, c.wrecked);
    RollOn& roll = *o.getComponent<RollOn>();
    EXPECT_EQ(roll.rollFlag, c.wrecked);
    if (c.wrecked) {
        EXPECT_EQ(roll.speedX > 0, c.rivalX > 0) << "away from the player";
    }
    // The wrecked car becomes the race's target object whatever its colour; a car that survives
    // the cut does not.
    EXPECT_EQ(race->targetOpponent.get() == &o.gameObject(), c.wrecked);
    EXPECT_EQ(race->totalDestroyed, c.counted);
    // The flash belongs to the cut, not to the wreck, so the sturdier car shows it as well.
    EXPECT_EQ(count("Flash") > 0, cut);
}

// The first two rows differ only in the side, which must turn the roll around. The rest change one
// thing each: colour, health, the player's state and the mode.
INSTANTIATE_TEST_SUITE_P(
    RoadItems, BladeHits,
    ::testing::Values(BladeCase{"TargetColourOnTheRight", 4, 100, 3, 2.4f, 0, true, 1},
                      BladeCase{"TargetColourOnTheLeft", 4, 100, 3, -2.4f, 0, true, 1},
                      BladeCase{"OtherColour", 4, 100, 2, 2.4f, 0, true, 0},
                      BladeCase{"Sturdier", 4, 150, 3, 2.4f, 0, false, 0},
                      BladeCase{"PlayerKnockedOut", 4, 100, 3, 2.4f, 1, false, 0},
                      BladeCase{"LapRace", 1, 100, 3, 2.4f, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadItems, APoliceChaseTargetWreckedByTheSecondDashRollsAwayFromThePlayer) {
    race->gameType = GameType::POLICE_CHASE;
    // Low health, so that two dashes are enough to bring it to zero.
    Opponent& o = rival({40, 0, 1}, 34);
    o.transform().setPosition({-1.5f, 0, 1});
    steps(1);
    // Leaving the player's box ends the contact; without this the second move would not be a new
    // dash.
    o.transform().setPosition({40, 0, 1});
    steps(1);
    o.transform().setPosition({-1.5f, 0, 1});
    steps(1);
    EXPECT_EQ(o.health, 0);
    // The rival sits at x = -1.5, left of the player at 0, so the roll has to go further left.
    RollOn& roll = *o.getComponent<RollOn>();
    EXPECT_TRUE(roll.rollFlag);
    EXPECT_LT(roll.speedX, 0) << "the player is right of it";
}

}  // namespace
}  // namespace bendway::vehicletests
