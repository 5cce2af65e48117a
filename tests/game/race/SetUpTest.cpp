/*
 * Checks the state that setup leaves behind: lap length, road segments, starting grid, police
 * targets and traffic, time limits, coin sets and gates, and the repair of bad stored or level
 * values. Most tests fill a RaceSetup and let runSetUp() finish before reading the race. Those
 * that need their own templates call build() instead, change the map or race, and then step by
 * hand, because setup uses the templates during those first steps. The car selector is tested in a
 * bare world without a race.
 */
#include <algorithm>
#include <string_view>

#include "engine/core/Random.h"
#include "game/race/CarSelector.h"
#include "game/state/Monitor.h"
#include "tests/game/race/RaceFixture.h"

using namespace bendway;
using namespace bendway::test;

namespace {

struct SetUpTest : RaceFixture {};

}  // namespace

// A cycle is 1200 long, three road segments of 400. 4700 is 3.92 cycles and becomes 4, or 4800;
// 4200 is exactly 3.5 and goes down to 3, or 3600.
TEST(LapLength, WholeCyclesNearestTheTrackLengthAnExactHalfRoundingDown) {
    struct Case {
        int trackLength, lapLength;
    } cases[] = {{4000, 3600}, {4700, 4800}, {4200, 3600}};
    for (auto c : cases)
        EXPECT_EQ(GamePlay::roundedLapLength(c.trackLength, 1200), c.lapLength) << c.trackLength;
}

TEST_F(SetUpTest, LaysThreeOverlappingSegmentsFromTheArchAndDerivesTheLap) {
    RaceSetup s;
    s.trackLength = 4700;
    ASSERT_TRUE(runSetUp(s));
    EXPECT_EQ(race->lapLength, 4800);
    EXPECT_EQ(race->nextLapEnd, 4800);
    EXPECT_EQ(race->roadBlockNumber, 2);
    // The car starts on the first segment, the second ahead, the last template behind.
    EXPECT_EQ(race->road_111->name(), "RoadA");
    EXPECT_EQ(race->road_222->name(), "RoadB");
    EXPECT_EQ(race->road_333->name(), "RoadC");
    // The first segment's centre lies half a segment, 200, beyond 20. Its neighbours are moved 0.3
    // towards it, so centres are 399.7 apart and the road has no gap at the joins: 619.7 ahead and
    // -179.7 behind.
    EXPECT_FLOAT_EQ(race->road_111->transform().position().z, 20 + 200);
    EXPECT_FLOAT_EQ(race->road_222->transform().position().z, 220 - 0.3f + 400);
    EXPECT_FLOAT_EQ(race->road_333->transform().position().z, 220 + 0.3f - 400);
    EXPECT_EQ(camera->backgroundColor.b, 1 / 30.0f);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(gameOver->activeSelf());
    EXPECT_EQ(race->popUpLabel->text(), "Level 1");
    // The camera rides on the car's mount.
    EXPECT_EQ(camera->transform().parent()->gameObject().name(), "CameraParent");
    ASSERT_TRUE(player->rankLine);
    EXPECT_EQ(player->rankLine->color(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(player->rankLine->rectTransform()->anchoredPosition(), Vec2(5, -300));
}

TEST_F(SetUpTest, EightCarGridStandsInRowsOfFourWithFasterBandsFurtherBack) {
    world.prefs().setString(keys::SELECTED_PLAYER_NAME_INDEXES,
                            "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;");
    RaceSetup s;
    s.totalOpponents = 8;
    ASSERT_TRUE(runSetUp(s));
    auto cars = race->gridCars();
    ASSERT_EQ(cars.size(), 8u);
    // Four columns of x repeat in each row. Each car stands 0.1 further on than the one before,
    // and a new row adds 15: the sixth car is at 10 + 0.5 + 15 = 25.5.
    const Vec2 at[] = {{-7, 10},    {-4, 10.1f}, {4.5f, 10.2f}, {1.5f, 10.3f},
                       {-7, 25.4f}, {-4, 25.5f}, {4.5f, 25.6f}, {1.5f, 25.7f}};
    // Bands of j: below 8 div 4, below 8 div 2, below 8 x 0.75, the rest.
    const float bandLow[] = {0.55f, 0.65f, 0.65f, 0.75f, 0.75f, 0.85f, 0.85f, 0.85f};
    // This comes to 10, so the first car's top speed lies between 5.5 and 6.5 and the last one's
    // between 8.5 and 9.5. It is drawn from a band, which is why the test checks limits and not a
    // value.
    const float b = 175 / 17.5f;
    for (size_t i = 0; i < cars.size(); ++i) {
        Vec3 p = cars[i]->transform().position();
        EXPECT_NEAR(p.x, at[i].x, 1e-4) << i;
        EXPECT_NEAR(p.z, at[i].y, 1e-4) << i;
        EXPECT_GE(cars[i]->maxSpeed, b * bandLow[i] - 1e-4) << i;
        EXPECT_LE(cars[i]->maxSpeed, b * (bandLow[i] + 0.1f) + 1e-4) << i;
        EXPECT_FLOAT_EQ(cars[i]->acceleration, cars[i]->maxSpeed * 0.003f);
        // Car j takes rival list entry 15 - j.
        EXPECT_EQ(cars[i]->assignedIndex, int(14 - i));
        EXPECT_EQ(cars[i]->name, Monitor::playerNames[14 - i]);
        EXPECT_TRUE(cars[i]->rankDot);
    }
}

// The levels sit on both sides of each change of band, 2 and 3, 5 and 6, 11 and 12, 19 and 20, to
// catch a limit that is off by one.
TEST(PoliceTraffic, BandGrowsWithTheLevel) {
    struct Case {
        int level, lo, hi;
    } cases[] = {{1, 0, 0},  {2, 0, 0},  {3, 1, 2},  {5, 1, 2},  {6, 2, 4},
                 {11, 2, 4}, {12, 3, 5}, {19, 3, 5}, {20, 4, 6}, {30, 4, 6}};
    for (auto c : cases)
        EXPECT_EQ(GamePlay::policeTrafficBand(c.level), std::make_pair(c.lo, c.hi)) << c.level;
}

TEST_F(SetUpTest, PoliceChaseOnLevelTwelveRunsFourMinutesWithHiddenTargetsAndTraffic) {
    RaceSetup s;
    s.gameType = GameType::POLICE_CHASE;
    s.level = 12;
    s.policeTargets = 3;
    ASSERT_TRUE(runSetUp(s));
    EXPECT_FLOAT_EQ(race->actualGametime, 240);
    // The tolerance allows for clock time used by the steps of setup itself.
    EXPECT_NEAR(race->gameTime, 240, 0.1);
    EXPECT_GE(race->extraOpponents, 3);
    EXPECT_LE(race->extraOpponents, 5);
    EXPECT_EQ(race->totalLaps, 100);
    EXPECT_EQ(race->raceStatus, RaceStatus::RACING);
    EXPECT_FALSE(race->animateCamera);
    EXPECT_FALSE(lapArch->activeSelf());
    auto cars = race->gridCars();
    ASSERT_EQ(int(cars.size()), 3 + race->extraOpponents);
    // The grid lists the three targets first and the traffic after them, so index 3 is the first
    // traffic car. Cars still waiting are inactive and parked at z = 1000.
    for (size_t i = 0; i < cars.size(); ++i) {
        // The first traffic car joins at once; the rest wait their turn.
        bool joined = i == 3;
        EXPECT_EQ(cars[i]->gameObject().activeSelf(), joined) << i;
        EXPECT_EQ(cars[i]->transform().position().z == 1000, !joined) << i;
        EXPECT_EQ(cars[i]->rankDot->gameObject().activeSelf(), false) << i;
        if (i < 3) {
            EXPECT_FLOAT_EQ(cars[i]->maxSpeed, player->maxSpeed * 0.95f);
        }
    }
    step(3 * 60 + 2);
    EXPECT_EQ(race->oppSpawnFlag, 2) << "the chase rule has released the first target";
    EXPECT_TRUE(cars[0]->gameObject().activeSelf());
}

// The number to smash follows smashCount, but the field stays at ten cars, so four smashes do not
// need the whole field.
TEST(SetUp, SmashAndCrashTimeHalvesAfterTheFirstLevel) {
    for (auto [level, seconds] : {std::pair{1, 200.0f}, std::pair{2, 100.0f}}) {
        RaceScene f;
        RaceSetup s;
        s.gameType = GameType::SMASH_AND_CRASH;
        s.level = level;
        s.smashCount = 4;
        ASSERT_TRUE(f.runSetUp(s));
        EXPECT_FLOAT_EQ(f.race->actualGametime, seconds) << level;
        EXPECT_EQ(f.race->toBeDestroyed, 4);
        EXPECT_EQ(f.race->totalOpponents, 10);
        EXPECT_EQ(f.race->raceStatus, RaceStatus::RACING);
        EXPECT_EQ(f.race->targetColor, 2);
        EXPECT_EQ(int(f.race->gridCars().size()), 10);
    }
}

TEST(SetUp, StoredLevelOutsideTheThirtyPlaysTheNearestOne) {
    struct Case {
        int stored, played;
    } cases[] = {{0, 1}, {-4, 1}, {7, 7}, {30, 30}, {31, 30}, {999, 30}};
    for (auto c : cases) {
        RaceScene f;
        RaceSetup s;
        s.level = c.stored;
        ASSERT_TRUE(f.runSetUp(s)) << c.stored;
        EXPECT_EQ(f.race->currentLevel, c.played);
        // The theme of the level played was the one loaded.
        EXPECT_FLOAT_EQ(f.camera->backgroundColor.b, float(c.played) / 30);
    }
}

// No menu has chosen a mode on a fresh install: a lap race, said in the log
// and stored, so the scripts that read the stored mode agree.
TEST(SetUp, UnknownGameTypesPlayALapRace) {
    for (int type : {0, 6, -1}) {
        RaceScene f;
        std::vector<std::string> lines;
        f.world.log().enabled = true;
        // Installed before setup, which is when the message is logged. The sink copies each line,
        // since a string_view does not own its text.
        f.world.log().sink = [&](std::string_view line) { lines.emplace_back(line); };
        RaceSetup s;
        s.gameType = type;
        s.totalOpponents = 4;
        ASSERT_TRUE(f.runSetUp(s)) << type;
        EXPECT_EQ(f.race->gameType, GameType::LAP_RACE) << type;
        EXPECT_EQ(f.world.prefs().getInt(keys::GAME_TYPE, 0), GameType::LAP_RACE);
        EXPECT_EQ(f.race->totalLaps, s.laps);
        EXPECT_EQ(f.race->totalCheckpoints, 0);
        EXPECT_EQ(int(f.race->gridCars().size()), 4);
        std::string said = "GameType " + std::to_string(type) + " unknown: playing a lap race";
        EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << type;
        f.race->raceStatus = RaceStatus::RACING;
        f.step(120);
        EXPECT_EQ(f.player->reached, Reached::RACING) << "standing on the grid";
        // Three units a step over 120 steps make 360, so passing 300 shows that the car really
        // drives while the race keeps running.
        f.player->speed.z = 3;
        f.step(120);
        EXPECT_GT(f.player->distance, 300);
        EXPECT_EQ(f.race->raceStatus, RaceStatus::RACING);
    }
}

TEST_F(SetUpTest, RoadTooLongForTheTrackStillGivesALap) {
    RaceSetup s;
    s.roadDepth = 10000;  // half a cycle is past any track length
    ASSERT_TRUE(runSetUp(s));
    // A cycle is now 3 x 10000. A track shorter than half of that would round to zero cycles, so
    // one full cycle is kept as the least lap.
    EXPECT_EQ(race->lapLength, 30000);
}

// Three sets divide the 3600 lap into four parts of 900. The coin-only set is dropped but its slot
// at 1800 stays empty, so Nitro is still at 2700 and does not move up.
TEST_F(SetUpTest, CoinSetsSpreadOverTheLapAndCoinOnlySetsGo) {
    RaceSetup s;
    build(s);
    auto coinSet = [](const std::string& name, const char* childTag) {
        // The name and tag are captured by value because the template is run after this helper has
        // returned.
        return engine::Template{name, [name, childTag](engine::World& w) -> GameObject& {
                                    GameObject& o = w.createObject(name);
                                    w.createObject("Item", &o.transform()).setTag(childTag);
                                    return o;
                                }};
    };
    map->coinSets = {coinSet("Fuel", "Fuel"), coinSet("Coins", "Coin"), coinSet("Nitro", "Nitro")};
    for (int i = 0; i < 4; ++i) step();
    ASSERT_EQ(race->lapLength, 3600);
    EXPECT_EQ(count("Coins"), 0);
    ASSERT_EQ(count("Fuel"), 1);
    EXPECT_EQ(world.find("Fuel")->transform().position().z, 900);
    EXPECT_EQ(world.find("Nitro")->transform().position().z, 2700);
}

// Three gates split the 3600 lap at 900, 1800 and 2700, with none on the finish line. The
// positions are compared unsorted, so the gates must also appear in the world in lap order.
TEST_F(SetUpTest, KnockOutRaceSpacesItsGatesAlongTheLap) {
    RaceSetup s;
    s.gameType = GameType::KNOCK_OUT;
    build(s);
    race->totalCheckpoints = 3;
    race->checkpointTemplate = boxTemplate("Gate", {18, 5, 1});
    for (int i = 0; i < 4; ++i) step();
    ASSERT_EQ(count("Gate"), 3);
    std::vector<float> z;
    for (auto& o : world.objects())
        if (o->name() == "Gate") z.push_back(o->transform().position().z);
    EXPECT_EQ(z, (std::vector<float>{900, 1800, 2700}));
    EXPECT_EQ(race->totalLaps, 2);
}

// The values are already repaired when build() returns. Too small a lap or smash count becomes 1,
// a track of 10 becomes 4000, and nine police targets are cut to 5.
TEST_F(SetUpTest, MapRepairsMissingLevelValues) {
    RaceSetup s;
    s.trackLength = 10;
    s.laps = 0;
    s.smashCount = -3;
    s.policeTargets = 9;
    build(s);
    EXPECT_EQ(map->trackLength, 4000);
    EXPECT_EQ(map->laps, 1);
    EXPECT_EQ(map->smashCount, 1);
    EXPECT_EQ(map->policeModeTotalOpponents, 5);
}

// Stored cars count from 1, and there are two templates, so 0, 3 and -2 fit none. They fall back
// to car 1, and the choice is written back so that later readers see the car actually placed.
TEST(CarSelector, PlacesTheStoredCarAndFallsBackToTheFirstForUnknownOnes) {
    struct Case {
        int stored, placed, storedAfter;
    } cases[] = {{0, 1, 1}, {2, 2, 2}, {3, 1, 1}, {-2, 1, 1}};
    for (auto c : cases) {
        engine::World world;
        world.prefs().setInt(keys::GAME_TYPE, GameType::LAP_RACE);
        world.prefs().setInt(keys::SELECTED_CAR, c.stored);
        auto& selector = world.createObject("Selector").addComponent<CarSelector>();
        selector.carTemplates = {boxTemplate("Car1", {1, 1, 1}), boxTemplate("Car2", {1, 1, 1})};
        selector.carTemplatesHP = {boxTemplate("Police1", {1, 1, 1})};
        world.step();
        EXPECT_TRUE(world.find("Car" + std::to_string(c.placed))) << c.stored;
        EXPECT_EQ(world.prefs().getInt(keys::SELECTED_CAR), c.storedAfter);
    }
}
