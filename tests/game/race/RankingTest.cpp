#include "engine/render/MeshRenderer.h"
#include "engine/ui/Gradient.h"
#include "game/hud/CountDown.h"
#include "tests/game/race/RaceFixture.h"

using namespace bendway;
using namespace bendway::test;

namespace {

struct RankingTest : RaceFixture {};

}  // namespace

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
    s.laps = 2;
    ASSERT_TRUE(runSetUp(s));
    step(200);  // the opening lap message has gone
    auto* car = race->gridCars()[0];
    car->distance = player->distance + 10;
    player->distance = car->distance + 5;
    step();
    EXPECT_EQ(player->rank, 1);
    EXPECT_TRUE(race->positionPopUpLabel->gameObject().activeSelf());
    EXPECT_EQ(race->positionPopUpLabel->text(), "1");
    step(61);
    EXPECT_FALSE(race->positionPopUpLabel->gameObject().activeSelf());

    player->distance = float(race->lapLength) + 1;
    step(2);
    EXPECT_EQ(race->lapPopUpLabel->text(), "Last Lap");
    EXPECT_TRUE(race->lapPopUpLabel->gameObject().activeSelf());
}

TEST(Ranking, ModesOtherThanRacesRankByOutcome) {
    struct Case {
        int type, reached, rank;
    } cases[] = {{3, 0, 2}, {3, -4, 10}, {3, 4, 1},   {4, 0, 2},
                 {4, 4, 1}, {4, -5, 10}, {5, -4, 10}, {1, 2, 16}};
    for (auto c : cases) {
        RaceScene f;
        RaceSetup s;
        s.gameType = c.type;
        ASSERT_TRUE(f.runSetUp(s)) << c.type;
        f.player->reached = c.reached;
        f.race->gameTime = 30;
        f.race->setRanks();
        EXPECT_EQ(f.player->rank, c.rank) << c.type << " " << c.reached;
        // Lost on time or by a crash, the clock reads 0 in smash and shooting.
        if (c.type >= 4 && c.reached < 0) {
            EXPECT_EQ(f.race->gameTime, 0);
        }
    }
}

TEST_F(RankingTest, ReachingTheEndStopsTheRaceOnceAndShowsTheEndCanvas) {
    RaceSetup s;
    s.gameType = 5;
    s.level = 9;
    ASSERT_TRUE(runSetUp(s));
    world.prefs().setInt(keys::SHOOTING_BEST_SCORE, 0);
    race->shootingBestScore = 40;
    race->shootingScore = 75;
    race->inputHorizontal = 1.5f;
    step();
    EXPECT_EQ(race->raceStatus, 1);
    player->reached = -5;
    step();
    EXPECT_EQ(race->raceStatus, 2);
    EXPECT_EQ(race->inputHorizontal, 0);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_EQ(world.prefs().getInt(keys::SHOOTING_BEST_SCORE), 75);
    // Later scores are not stored: the end ran once.
    race->shootingScore = 99;
    player->reached = 1;
    step(5);
    EXPECT_EQ(world.prefs().getInt(keys::SHOOTING_BEST_SCORE), 75);
}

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
    engine::Material* signalMaterial = nullptr;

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
            if (label->text() != last) {
                last = label->text();
                t.shown.push_back({last, now});
            }
            if (t.raceStart < 0 && race->raceStatus == 1) {
                t.raceStart = now;
                t.startedWithGo = last == "GO!";
            }
            if (t.signalGone < 0 && world.find("Signal") == nullptr) t.signalGone = now;
        }
        return t;
    }
};

}  // namespace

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

TEST_F(CountDownTest, ChaseAndSmashModesStartThemselves) {
    RaceSetup s;
    s.gameType = 4;
    build(s);
    buildCountDown(0.5f);
    auto t = run(400);
    EXPECT_TRUE(t.shown.empty());
    EXPECT_EQ(signalMaterial->color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(world.find("Signal"));
}
