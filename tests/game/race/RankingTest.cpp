/*
 * Checks how a race ranks its cars, how it ends and how it counts down to the start. The ranking
 * and ending tests write distances, scores and the player's reached value by hand, call setRanks()
 * or step the world, then read back ranks, labels, canvases and stored records. Where one case
 * would disturb the next, each builds its own RaceScene. The countdown fixture adds a label and a
 * signal to a built scene and turns a run of steps into a timeline that the tests compare.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Gradient.h"
#include "game/hud/CountDown.h"
#include "tests/game/race/RaceFixture.h"

#include "game/hud/RankPalletsManager.h"
#include "game/hud/UIBlink.h"

using namespace bendway;
using namespace bendway::test;

namespace {

struct RankingTest : RaceFixture {};

}  // namespace

// A rank is one plus the number of cars strictly ahead. In the first case both cars at 100 are
// first, 90 is third, the player's 80 is fourth and 50 is fifth, so nobody is second.
TEST_F(RankingTest, EqualDistancesShareARankAndTheCarBehindCountsBoth) {
    RaceSetup s;
    s.totalOpponents = 4;
    ASSERT_TRUE(runSetUp(s));
    auto cars = race->gridCars();
    ASSERT_EQ(cars.size(), 4u);
    struct Case {
        float player;
        float cars[4];
        int playerRank;
        int ranks[4];
    } cases[] = {
        {80, {100, 100, 50, 90}, 4, {1, 1, 5, 3}},
        {100, {100, 120, 100, 10}, 2, {2, 1, 2, 5}},
        {0, {0, 0, 0, 0}, 1, {1, 1, 1, 1}},
    };
    for (auto& c : cases) {
        player->distance = c.player;
        for (size_t i = 0; i < 4; ++i) cars[i]->distance = c.cars[i];
        race->setRanks();
        EXPECT_EQ(player->rank, c.playerRank) << c.player;
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(cars[i]->rank, c.ranks[i]) << c.player << " " << i;
    }
}

TEST_F(RankingTest, RankAndLapChangesPopUpAndTheLastLapSaysSo) {
    RaceSetup s;
    s.totalOpponents = 1;
    s.laps = 3;
    ASSERT_TRUE(runSetUp(s));
    step(200);  // the opening lap message has gone
    auto* car = race->gridCars()[0];
    // From a player distance of d the rival ends up at d + 10 and the player at d + 15, so the
    // next step must find the player first and announce it.
    car->distance = player->distance + 10;
    player->distance = car->distance + 5;
    step();
    EXPECT_EQ(player->rank, 1);
    EXPECT_TRUE(race->positionPopUpLabel->gameObject().activeSelf());
    EXPECT_EQ(race->positionPopUpLabel->text(), "1");
    step(61);
    EXPECT_FALSE(race->positionPopUpLabel->gameObject().activeSelf());

    for (int lap : {2, 3}) {
        // Lap n begins n - 1 lap lengths in, so one more unit is just inside it. With three laps
        // set, lap 3 is the last and gets its own wording.
        player->distance = float(race->lapLength * (lap - 1)) + 1;
        step(2);
        EXPECT_EQ(race->lapPopUpLabel->text(), lap == 3 ? "Last Lap" : "Lap 2");
        EXPECT_TRUE(race->lapPopUpLabel->gameObject().activeSelf());
        step(3 * 60);
        EXPECT_FALSE(race->lapPopUpLabel->gameObject().activeSelf());
    }
}

// Cases start with 5 chased cars and a best score of 40 on record. The police chase adds its
// destroyed cars, 5 + 3 = 8, while the other modes leave the 5 alone even with cars destroyed. A
// shooting score of 75 replaces the 40, but 10 does not. Running out of fuel gives rank 16; losing
// a police, smash or shooting game gives 10.
TEST(Ranking, EveryEndPathStopsTheRaceWithItsRankAndRecords) {
    struct Case {
        int type, reached;
        int destroyed, score;
        int rank, chased, best;  // rank after the end; records stored afterwards
        bool clockZero;
    } cases[] = {
        {GameType::LAP_RACE, Reached::FINISHED, 0, 0, 1, 5, 40, false},
        {GameType::LAP_RACE, Reached::OUT_OF_FUEL, 0, 0, 16, 5, 40, false},
        {GameType::LAP_RACE, Reached::KNOCKED_OUT, 0, 0, 1, 5, 40, false},
        {GameType::KNOCK_OUT, Reached::FINISHED, 0, 0, 1, 5, 40, false},
        {GameType::KNOCK_OUT, Reached::OUT_OF_FUEL, 0, 0, 16, 5, 40, false},
        {GameType::KNOCK_OUT, Reached::KNOCKED_OUT, 0, 0, 1, 5, 40, false},
        {GameType::POLICE_CHASE, Reached::GOAL_MET, 3, 0, 1, 8, 40, false},
        {GameType::POLICE_CHASE, Reached::TIME_UP, 1, 0, 10, 6, 40, false},
        {GameType::SMASH_AND_CRASH, Reached::GOAL_MET, 4, 0, 1, 5, 40, false},
        {GameType::SMASH_AND_CRASH, Reached::TIME_UP, 0, 0, 10, 5, 40, true},
        {GameType::SMASH_AND_CRASH, Reached::WRECKED, 2, 0, 10, 5, 40, true},
        {GameType::SHOOTING, Reached::WRECKED, 9, 75, 10, 5, 75, true},
        {GameType::SHOOTING, Reached::WRECKED, 9, 10, 10, 5, 40, true},
    };
    for (auto c : cases) {
        RaceScene f;
        f.world.prefs().setInt(keys::TOTAL_CHASED_BY_POLICE, 5);
        f.world.prefs().setInt(keys::SHOOTING_BEST_SCORE, 40);
        RaceSetup s;
        s.gameType = c.type;
        s.level = 9;
        ASSERT_TRUE(f.runSetUp(s)) << c.type;
        f.race->raceStatus = RaceStatus::RACING;  // the countdown has run
        // One step cannot use up thirty seconds, so a clock at zero afterwards was cleared by the
        // ending and did not run down.
        f.race->gameTime = 30;
        f.race->totalDestroyed = c.destroyed;
        f.race->shootingScore = c.score;
        f.player->reached = c.reached;
        f.step();
        std::string what = std::to_string(c.type) + " " + std::to_string(c.reached);
        EXPECT_EQ(f.race->raceStatus, RaceStatus::OVER) << what;
        EXPECT_FALSE(f.hud->activeSelf()) << what;
        EXPECT_TRUE(f.gameOver->activeSelf()) << what;
        EXPECT_EQ(f.player->rank, c.rank) << what;
        EXPECT_EQ(f.race->gameTime == 0, c.clockZero) << what;
        EXPECT_EQ(f.world.prefs().getInt(keys::TOTAL_CHASED_BY_POLICE), c.chased) << what;
        EXPECT_EQ(f.world.prefs().getInt(keys::SHOOTING_BEST_SCORE), c.best) << what;
    }
}

// In the lap and knock-out cases an empty tank overrides the rank that distance gives; the smash
// case is not dropped. At 250 the player has the rivals at 400 and 300 ahead, hence rankBefore 3.
TEST(Ranking, OutOfFuelDropsThePlayerToSixteenthAndTheBoardClosesTheGap) {
    struct Case {
        int type, reached;
        float playerDistance;  // rivals at 400, 300, 200, 100
        int rankBefore;
        bool drops;
    } cases[] = {{GameType::LAP_RACE, Reached::OUT_OF_FUEL, 250, 3, true},
                 {GameType::KNOCK_OUT, Reached::OUT_OF_FUEL, 999, 1, true},
                 {GameType::LAP_RACE, Reached::OUT_OF_FUEL, 0, 5, true},
                 {GameType::LAP_RACE, Reached::RACING, 250, 3, false},
                 {GameType::SMASH_AND_CRASH, Reached::OUT_OF_FUEL, 250, 3, false}};
    for (auto c : cases) {
        RaceScene f;
        RaceSetup s;
        s.gameType = c.type;
        s.totalOpponents = 4;
        ASSERT_TRUE(f.runSetUp(s));
        RankPalletsManager* board = nullptr;
        f.world.build(
            [&] { board = &f.world.createObject("Board").addComponent<RankPalletsManager>(); });
        std::array<std::string, 16> names;
        for (size_t k = 0; k < 16; ++k) names[k] = "P" + std::to_string(k + 1);
        board->namesAsPerPositions = names;
        auto cars = f.race->gridCars();
        for (size_t i = 0; i < 4; ++i) cars[i]->distance = 400 - 100 * float(i);
        f.player->distance = c.playerDistance;
        f.player->reached = c.reached;
        // No step follows before the checks, so both the drop to sixteenth and the rewritten list
        // of names must come out of this one call.
        f.race->setRanks();

        std::string what = std::to_string(c.type) + " " + std::to_string(c.rankBefore);
        auto expected = names;
        if (c.drops) {
            // Names behind the player's old place move up by one. From place 3, P4 becomes third
            // and so on until P16 is fifteenth, which frees the last entry for the player.
            for (int k = c.rankBefore; k <= 15; ++k) expected[size_t(k - 1)] = names[size_t(k)];
            expected[15] = "You";
            EXPECT_EQ(f.player->rank, 16) << what;
        } else {
            EXPECT_NE(f.player->rank, 16) << what;
        }
        EXPECT_EQ(board->namesAsPerPositions, expected) << what;
    }
}

// At distance 0 the player is last of six; 150 beats one rival, which is enough to keep the alert
// quiet. The same last place in a lap race does not blink.
TEST(Ranking, LastPlaceInTheKnockOutRaceBlinksTheAlertUntilThePlayerGetsAway) {
    struct Case {
        int type;
        float playerDistance;  // five rivals at 100 .. 500
        bool blinks;
    } cases[] = {{GameType::KNOCK_OUT, 0, true},
                 {GameType::KNOCK_OUT, 150, false},
                 {GameType::LAP_RACE, 0, false}};
    for (auto c : cases) {
        RaceScene f;
        RaceSetup s;
        s.gameType = c.type;
        s.totalOpponents = 5;
        ASSERT_TRUE(f.runSetUp(s));
        f.step();  // the cars have taken their places
        f.race->raceStatus = RaceStatus::RACING;
        auto cars = f.race->gridCars();
        for (size_t i = 0; i < cars.size(); ++i) cars[i]->distance = 100 * float(i + 1);
        f.player->distance = c.playerDistance;
        engine::UiImage* alerts[] = {f.race->positionAlert.get(), f.race->positionAlertBg.get()};
        int toggles = 0;
        for (int i = 0; i < 40; ++i) {
            bool before = alerts[0]->enabled();
            f.step();
            if (alerts[0]->enabled() != before) ++toggles;
        }
        for (auto* alert : alerts)
            EXPECT_EQ(alert->gameObject().getComponent<UIBlink>() != nullptr, c.blinks) << c.type;
        EXPECT_EQ(toggles, c.blinks ? 2 : 0) << c.type;
        if (!c.blinks) continue;

        // This is past the furthest rival at 500. Removing the blink alone could leave an image
        // frozen in its lit half, so the component must be gone and the image switched off.
        f.player->distance = 1000;  // first now
        f.step();
        for (auto* alert : alerts) {
            EXPECT_EQ(alert->gameObject().getComponent<UIBlink>(), nullptr);
            EXPECT_FALSE(alert->enabled());
        }
    }
}

TEST_F(RankingTest, ReachingTheEndStopsTheRaceOnceAndShowsTheEndCanvas) {
    RaceSetup s;
    s.gameType = GameType::SHOOTING;
    s.level = 9;
    ASSERT_TRUE(runSetUp(s));
    world.prefs().setInt(keys::SHOOTING_BEST_SCORE, 0);
    race->shootingBestScore = 40;
    race->shootingScore = 75;
    race->inputHorizontal = 1.5f;
    step();
    EXPECT_EQ(race->raceStatus, RaceStatus::RACING);
    player->reached = Reached::WRECKED;
    step();
    EXPECT_EQ(race->raceStatus, RaceStatus::OVER);
    EXPECT_EQ(race->inputHorizontal, 0);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_EQ(world.prefs().getInt(keys::SHOOTING_BEST_SCORE), 75);
    // Later scores are not stored: the end ran once.
    race->shootingScore = 99;
    // If the ending ran a second time, the higher score of 99 would replace the stored 75.
    player->reached = Reached::FINISHED;
    step(5);
    EXPECT_EQ(world.prefs().getInt(keys::SHOOTING_BEST_SCORE), 75);
}

// Minutes do not roll over into hours and may take a third digit, as 6000 seconds shows. The last
// pair is hundredths: 75.5 seconds is 01:15:50.
TEST(TimeString, MinutesSecondsHundredths) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},    {59.5f, "00:59:50"}, {75.5f, "01:15:50"},
                 {3600, "60:00:00"}, {9.05f, "00:09:05"}, {6000, "100:00:00"}};
    for (auto c : cases) EXPECT_EQ(GamePlay::getTimeString(c.seconds), c.text) << c.seconds;
}

namespace {

struct CountDownTest : RaceFixture {
    CountDown* countDown = nullptr;
    engine::Text* label = nullptr;
    GameObject* signal = nullptr;
    // Borrowed from the renderer on Signal, which holds an owning pointer. Read it while that
    // object still exists, because a countdown that runs removes Signal.
    engine::Material* signalMaterial = nullptr;

    // Call this after build(), since the label hangs under the HUD, and before stepping, so the
    // timeline covers the whole countdown. The interval passed in does not last: the tests see 0
    // become 0.5 with the camera move, and 0.5 become 0.15 without it.
    void buildCountDown(float interval) {
        world.build([&] {
            signal = &world.createObject("Signal");
            auto& r = signal->addComponent<engine::MeshRenderer>();
            r.material = std::make_shared<engine::Material>();
            signalMaterial = r.material.get();
            GameObject& o = uiElement(world, "CountDown", &hud->transform());
            label = &o.addComponent<engine::Text>();
            o.addComponent<engine::Gradient>();
            countDown = &o.addComponent<CountDown>();
            countDown->interval = interval;
            countDown->signal = signal;
        });
    }
    // Seconds from the first step to each change of the label and to the start.
    struct Timeline {
        std::vector<std::pair<std::string, double>> shown;
        double raceStart = -1, signalGone = -1;
        bool startedWithGo = false;
    };
    Timeline run(int steps) {
        Timeline t;
        std::string last;
        double begin = world.time().time;
        for (int i = 0; i < steps; ++i) {
            step();
            double now = world.time().time - begin;
            // The label is read before the race status, so when both change in one step, last
            // already holds the new text as the start is recorded, and both events get the same
            // time.
            if (label->text() != last) {
                last = label->text();
                t.shown.push_back({last, now});
            }
            if (t.raceStart < 0 && race->raceStatus == RaceStatus::RACING) {
                t.raceStart = now;
                t.startedWithGo = last == "GO!";
            }
            if (t.signalGone < 0 && world.find("Signal") == nullptr) t.signalGone = now;
        }
        return t;
    }
};

}  // namespace

// The 3 comes at 2.5 seconds and the rest at half-second steps, so GO! shows at 4.0. The signal
// goes two seconds later, at 6.0, which 400 steps (about 6.7 seconds) still cover.
TEST_F(CountDownTest, CountsThreeTwoOneAndStartsTheRaceAsGoShows) {
    RaceSetup s;
    build(s);
    buildCountDown(0);
    EXPECT_EQ(signalMaterial->color, engine::Color(1, 0, 0, 0.5f));
    auto t = run(400);
    EXPECT_FLOAT_EQ(countDown->interval, 0.5f);
    ASSERT_EQ(t.shown.size(), 4u);
    const char* texts[] = {"3", "2", "1", "GO!"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t.shown[i].first, texts[i]);
        EXPECT_NEAR(t.shown[i].second, 2.5 + 0.5 * double(i), 1.5 / 60) << texts[i];
    }
    EXPECT_EQ(t.raceStart, t.shown[3].second);
    EXPECT_TRUE(t.startedWithGo);
    EXPECT_NEAR(t.signalGone, 6.0, 2.5 / 60);
    EXPECT_EQ(countDown->transform().localScale(), Vec3(0));
}

// There is no opening wait here: 3 shows after one interval of 0.15 seconds and GO! after four, at
// 0.6.
TEST_F(CountDownTest, WithoutTheCameraMoveStepsComeEveryFifteenHundredths) {
    RaceSetup s;
    s.animateCamera = false;
    build(s);
    buildCountDown(0.5f);
    auto t = run(120);
    EXPECT_FLOAT_EQ(countDown->interval, 0.15f);
    ASSERT_EQ(t.shown.size(), 4u);
    EXPECT_NEAR(t.shown[0].second, 0.15, 1.5 / 60);
    EXPECT_NEAR(t.shown[3].second, 0.6, 1.5 / 60);
    EXPECT_EQ(t.raceStart, t.shown[3].second);
    EXPECT_FALSE(world.find("Signal"));
}

// Setup puts this mode straight into racing, so the countdown must show nothing and leave the
// signal in place, still red.
TEST_F(CountDownTest, ChaseAndSmashModesStartThemselves) {
    RaceSetup s;
    s.gameType = GameType::SMASH_AND_CRASH;
    build(s);
    buildCountDown(0.5f);
    auto t = run(400);
    EXPECT_TRUE(t.shown.empty());
    EXPECT_EQ(signalMaterial->color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(world.find("Signal"));
}
