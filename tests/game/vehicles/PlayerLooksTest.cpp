/*
 * Checks what the player sees of the car: rank, lap and time labels, the bars, the needle and the
 * body paint. Tests write the race's and the car's fields, step the world and read the text,
 * scale, colour or texture of the attached parts. The paint tests go through the preference store,
 * where the chosen paint is a number starting at 1 while the texture list starts at 0. The last
 * test runs a car with none of these parts attached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "tests/game/vehicles/RaceFixture.h"

using namespace bendway;

namespace {

using PlayerLooksTest = vehicletests::RaceFixture;

const engine::Color WHITE{1, 1, 1, 1};
const engine::Color YELLOW{1, 0.92156863f, 0.015686275f, 1};

// Turns a positive angle into the negative one the needle was set to: 270 becomes -90 and 210
// becomes -150.
float needleAngle(Player& p) {
    float z = p.speedPointer->transform().localEulerAngles().z;
    return std::fmod(z - 360.0f, 360.0f);  // back into (-360, 0]
}

}  // namespace

TEST(OrdinalSuffixTest, RacePositions) {
    struct Case {
        int rank;
        const char* suffix;
    };
    // The last digit decides, except for 11 to 13, which take "th"; 21 to 23 follow the digit
    // again. Zero also gets "th".
    const Case cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"},
                          {13, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {31, "st"}, {0, "th"}};
    for (const Case& c : cases) EXPECT_EQ(ordinalSuffix(c.rank), c.suffix) << c.rank;
}

// Both lap races keep the car's place, suffix, lap and bars live; the suffix
// stands against its number however many digits it has.
TEST_F(PlayerLooksTest, LapRaceLabelsAndBars) {
    for (int type : {GameType::LAP_RACE, GameType::KNOCK_OUT}) {
        SCOPED_TRACE("type " + std::to_string(type));
        race->gameType = type;
        race->raceStatus = RaceStatus::NOT_STARTED;
        // The fraction shows that the bar uses whole units of fuel: 57.9 counts as 57.
        race->fuel = 57.9f;
        race->health = 2;
        // The plain car has no bars. They are attached and scaled during the build, so the car
        // finds them when it starts and can take their first scale as its base.
        Player& p = makePlayer([&](Player& p) {
            p.healthBar = &world.createObject("HealthBar");
            p.fuelBar = &world.createObject("FuelBar");
            p.healthBar->transform().setLocalScale({3, 1, 1});
            p.fuelBar->transform().setLocalScale({2, 1, 1});
        });
        float suffixX[2] = {};
        int i = 0;
        // Both ranks end in "nd", so only the number of digits can move the suffix.
        for (int rank : {2, 22}) {
            p.rank = rank;
            world.step();
            EXPECT_EQ(p.positionLabel->text(), std::to_string(rank));
            suffixX[i++] = p.superscriptLabel->transform().localPosition().x;
        }
        EXPECT_EQ(p.superscriptLabel->text(), "nd");
        EXPECT_EQ(p.lapLabel->text(), "1/3");
        // The suffix starts 0.02 beyond the right edge of the number's current geometry, so that
        // geometry has to be up to date when the suffix is placed.
        EXPECT_FLOAT_EQ(suffixX[1], p.positionLabel->transform().localPosition().x +
                                        p.positionLabel->geometry().max.x + 0.02f);
        EXPECT_GT(suffixX[1], suffixX[0]) << "two digits push the suffix right";
        // The scale from the build is the length at 100 units: 2 * 57 / 100 = 1.14.
        EXPECT_FLOAT_EQ(p.fuelBar->transform().localScale().x, 2 * 57 / 100.0f);
        EXPECT_FLOAT_EQ(p.healthBar->transform().localScale().x, 2.0f);
        world.destroy(&p.gameObject());
        world.step();
    }
}

TEST_F(PlayerLooksTest, TimeLabelInTheTimedModes) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Minutes, seconds and tenths, with a fixed zero at the end. Tenths are cut, not rounded: 9.99
    // shows 90 and 75.37 shows 30.
    const Case cases[] = {{75.37f, "01.15.30"},
                          {9.99f, "00.09.90"},
                          {65.4f, "01.05.40"},
                          {600, "10.00.00"},
                          {0, "00.00.00"}};
    race->gameType = GameType::POLICE_CHASE;
    race->raceStatus = RaceStatus::NOT_STARTED;
    Player& p = makePlayer();
    for (const Case& c : cases) {
        race->gameTime = c.seconds;
        steps(7);  // more than a tenth of a second of real time
        EXPECT_EQ(p.positionLabel->text(), c.text) << c.seconds;
    }
}

TEST_F(PlayerLooksTest, TimeLabelRefreshesAtMostEveryTenthOfARealSecond) {
    race->gameType = GameType::SMASH_AND_CRASH;
    race->raceStatus = RaceStatus::NOT_STARTED;
    race->gameTime = 50;
    Player& p = makePlayer();
    steps(7);
    ASSERT_EQ(p.positionLabel->text(), "00.50.00");
    race->gameTime = 49;
    // One step is shorter than the refresh interval, so the old text stays although the time has
    // changed. Six more steps pass it.
    world.step();
    EXPECT_EQ(p.positionLabel->text(), "00.50.00");
    steps(6);
    EXPECT_EQ(p.positionLabel->text(), "00.49.00");
}

TEST_F(PlayerLooksTest, TimeLabelBlinksYellowBelowTenSeconds) {
    race->gameType = GameType::POLICE_CHASE;
    race->raceStatus = RaceStatus::NOT_STARTED;
    race->gameTime = 10.5f;
    Player& p = makePlayer();
    steps(60);
    EXPECT_EQ(p.colorFlag, 0);
    EXPECT_EQ(p.positionLabel->color, WHITE);

    race->gameTime = 9.99f;
    // The first colour change is quick, then the samples after 2, 17, 47 and 77 steps read yellow,
    // yellow, white, yellow. That fits phases of about thirty steps.
    steps(2);
    EXPECT_EQ(p.colorFlag, 1);
    EXPECT_EQ(p.positionLabel->color, YELLOW);
    steps(15);
    EXPECT_EQ(p.positionLabel->color, YELLOW);
    steps(30);
    EXPECT_EQ(p.positionLabel->color, WHITE);
    steps(30);
    EXPECT_EQ(p.positionLabel->color, YELLOW);

    // Time added back above a minute and ten: the blink ends on white.
    race->gameTime = 75;
    // Long enough for a running phase to end; the second wait shows that no new blink begins.
    steps(40);
    EXPECT_EQ(p.colorFlag, 0);
    EXPECT_EQ(p.positionLabel->color, WHITE);
    steps(40);
    EXPECT_EQ(p.positionLabel->color, WHITE);
}

TEST_F(PlayerLooksTest, PaintCyclesThroughThePlayersPaintsOnly) {
    Player& p = makePlayer();
    world.step();
    ASSERT_EQ(world.prefs().getInt(keys::PLAYER_TEXTURE), 1);
    EXPECT_EQ(bodyTexture(p), p.textures[0].get());
    EXPECT_FLOAT_EQ(needleAngle(p), -90);
    // The car starts with paint 1 and has three textures, but the last one is the police paint, so
    // the cycle goes 2, 1, 2. The needle follows at -60 a paint less 30: -90 for the first, -150
    // for the second.
    const int expected[] = {2, 1, 2};
    for (int paint : expected) {
        p.changeTexture();
        EXPECT_EQ(world.prefs().getInt(keys::PLAYER_TEXTURE), paint);
        EXPECT_EQ(bodyTexture(p), p.textures[size_t(paint - 1)].get());
        EXPECT_NEAR(needleAngle(p), paint * -60.0f - 30.0f, 1e-3);
    }
}

TEST_F(PlayerLooksTest, PoliceChaseWearsThePolicePaintAndKeepsIt) {
    race->gameType = GameType::POLICE_CHASE;
    // The player's own choice has to survive the police mode: the third texture is worn, the
    // stored 2 stays, and asking for another paint changes neither.
    world.prefs().setInt(keys::PLAYER_TEXTURE, 2);
    Player& p = makePlayer([](Player& p) {
        p.handleBorderMat = engine::Material::make({1, 1, 1, 1});
    });
    world.step();
    EXPECT_EQ(bodyTexture(p), p.textures[2].get());
    EXPECT_EQ(p.handleBorderMat->texture, p.handleTextures[2]);
    p.changeTexture();
    EXPECT_EQ(world.prefs().getInt(keys::PLAYER_TEXTURE), 2);
    EXPECT_EQ(bodyTexture(p), p.textures[2].get());
}

TEST_F(PlayerLooksTest, StoredPaintOutsideThePaintsFallsBackToTheFirst) {
    struct Case {
        int stored, used;
    };
    // Paint 3 has a texture but is the police one, so it falls back like 7 or -2. The corrected
    // number is also written back to the store.
    for (Case c : {Case{7, 1}, Case{3, 1}, Case{-2, 1}, Case{0, 1}, Case{2, 2}}) {
        world.prefs().setInt(keys::PLAYER_TEXTURE, c.stored);
        Player& p = makePlayer();
        world.step();
        EXPECT_EQ(world.prefs().getInt(keys::PLAYER_TEXTURE), c.used) << c.stored;
        EXPECT_EQ(bodyTexture(p), p.textures[size_t(c.used - 1)].get()) << c.stored;
        world.destroy(&p.gameObject());
        world.step();
    }
}

TEST_F(PlayerLooksTest, CarWithoutOptionalPartsDrivesInEveryMode) {
    // The list has the five modes plus 0 and 9, which name none of them.
    for (int type : {0, GameType::LAP_RACE, GameType::KNOCK_OUT, GameType::POLICE_CHASE,
                     GameType::SMASH_AND_CRASH, GameType::SHOOTING, 9}) {
        race->gameType = type;
        world.prefs().setInt(keys::PLAYER_TEXTURE, 4);
        Player* p = nullptr;
        // Built without the fixture's helper, so body, labels, needle and textures are all absent.
        // The stored paint 4 has no texture to match either, and the two calls after driving must
        // cope with that.
        world.build([&] { p = &world.createObject("Bare").addComponent<Player>(); });
        race->inputVertical = 1;
        race->inputHorizontal = 1;
        race->nitro = 1;
        steps(30);
        p->changeTexture();
        p->setActualMaterial();
        EXPECT_GT(p->speed.z, 0) << type;
        world.destroy(&p->gameObject());
        world.step();
    }
}
