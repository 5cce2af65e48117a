// The results screen of the carousel form on the real race scene: the score
// formulas, the records it keeps, the count-up from the backdrop to the
// buttons, and the end canvas choosing between it and the race-complete panel.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Report.h"
#include "game/results/RaceCompletedStats.h"
#include "game/results/ScoreCard.h"
#include "game/scenes/ResultsScreen.h"
#include "game/vehicles/Vehicle.h"
#include "tests/game/results/EndScene.h"

using namespace engine;
using namespace bendway;

using test::EndScene;
using test::LEVEL;

namespace {

// The race scene in the carousel form.
struct ResultsScene : EndScene {
    explicit ResultsScene(int gameType, Platform platform = Platform::Desktop)
        : EndScene(gameType, platform) {
        world.prefs().setInt(keys::LEVEL_MAP_FORM, 1);
    }
    RaceCompletedStats& screen() { return *RaceCompletedStats::agent; }
    int stored(const std::string& key) { return world.prefs().getInt(key, 0); }
    // The race's tally as the boxes will count it; the car stands still so
    // that it burns no more fuel, and the clock of the timed modes stops.
    void tally(int coins, int totalCoins, float fuel, float timeLeft, int takedowns,
               int destroyed) {
        GamePlay& race = *GamePlay::agent;
        race.coinsCollected = coins;
        race.totalCoins = totalCoins;
        race.fuel = fuel;
        race.gameTime = timeLeft;
        race.opponentsTakenDown = takedowns;
        race.totalDestroyed = destroyed;
        race.winFlag = 1;
        Vehicle& me = *GamePlay::playerCar();
        me.speed = {0, 0, 0};
        me.maxSpeed = 0;
    }
    // Steps until the screen is in `state`, at most `limit` steps.
    bool until(int state, int limit = 4000) {
        for (int i = 0; i < limit && screen().animationFlag != state; ++i) world.step();
        return screen().animationFlag == state;
    }
    // The "results" report's value at a path of members, as text.
    std::string report(std::initializer_list<const char*> path) {
        Json out = Json::object();
        world.report().fill(out);
        return valueAt(out["results"], path);
    }
    static std::string valueAt(Json j, std::initializer_list<const char*> path) {
        for (const char* member : path) {
            const Json* next = j.find(member);
            if (!next) return "null";
            Json inner = *next;  // a copy: `next` lives inside j
            j = std::move(inner);
        }
        return j.string() ? *j.string() : j.dump();
    }
};

}  // namespace

// The worth of a race per game type, as the boxes count it and the coins it earns.
TEST(ResultsScreen, ScoreCardsFollowEachGameTypesFormulas) {
    struct Case {
        int type, rank, first, totalCoins, coins;
        float fuel, time;
        int takedowns, destroyed;
        int boxOne, third, finalScore, maximum;
        const char* record;
    } cases[] = {
        // A lost lap race counts no place points.
        {1, 5, 30, 40, 12, 57, 0, 0, 0, 0, 5, 17, 30 + 30 + 5, "FinalScore"},
        {1, 1, 30, 0, 0, 9, 0, 0, 0, 30, 0, 30, 35, "FinalScore"},
        {1, 3, 30, 21, 21, 100, 0, 0, 0, 10, 10, 41, 30 + 15 + 5, "FinalScore"},
        {2, 2, 30, 10, 7, 64.9f, 0, 0, 0, 20, 6, 33, 30 + 7 + 5, "CheckpointFinalScore"},
        {2, 16, 30, 10, 7, 0, 0, 0, 0, 0, 0, 7, 42, "CheckpointFinalScore"},
        // The timed modes count their takedowns or wrecks whatever the place.
        {3, 1, 50, 20, 4, 80, 61.7f, 3, 0, 30, 61, 95, 50 + 20 + 20, "HpFinalScore"},
        {3, 10, 30, 20, 4, 80, 0, 2, 0, 20, 0, 24, 70, "HpFinalScore"},
        {4, 1, 50, 8, 3, 80, 12.9f, 0, 4, 20, 12, 35, 78, "ScFinalScore"},
        {4, 10, 25, 8, 0, 80, 0, 0, 2, 10, 0, 10, 53, "ScFinalScore"},
        // An empty tank or a spent clock counts nothing rather than less.
        {1, 2, 30, 10, 5, -30, 0, 0, 0, 20, 0, 25, 42, "FinalScore"},
        {3, 10, 30, 10, 5, 0, -2, 1, 0, 10, 0, 15, 60, "HpFinalScore"},
    };
    for (const Case& c : cases) {
        RaceTally t;
        t.gameType = c.type;
        t.rank = c.rank;
        t.positionScores[0] = c.first;
        t.totalCoins = c.totalCoins;
        t.coinsCollected = c.coins;
        t.fuel = c.fuel;
        t.gameTime = c.time;
        t.opponentsTakenDown = c.takedowns;
        t.totalDestroyed = c.destroyed;
        ScoreCard card = scoreCard(t);
        std::string what = std::to_string(c.type) + " rank " + std::to_string(c.rank);
        EXPECT_EQ(card.boxOne, c.boxOne) << what;
        EXPECT_EQ(card.coins, c.coins) << what;
        EXPECT_EQ(card.third, c.third) << what;
        EXPECT_EQ(card.finalScore(), c.finalScore) << what;
        EXPECT_EQ(card.maximum, c.maximum) << what;
        EXPECT_STREQ(card.recordPrefix, c.record) << what;
    }
}

// A race off the podium skips the badge: the boxes come in as soon as the
// backdrop is opaque and count to the end; the coins and records are kept.
TEST(ResultsScreen, ALostRaceGoesStraightToTheScoreCount) {
    ResultsScene f(GameType::LAP_RACE);
    f.world.prefs().setInt(keys::TOTAL_COINS, 100);
    f.world.prefs().setInt("LevelRank" + std::to_string(LEVEL), -1);
    f.world.prefs().setInt("LevelRank" + std::to_string(LEVEL + 1), 0);
    f.race();
    f.end(Reached::FINISHED, 5);
    f.tally(12, 40, 57, 0, 0, 0);
    RaceCompletedStats& s = f.screen();
    EXPECT_EQ(s.animationFlag, RaceCompletedStats::FADING);
    EXPECT_EQ(EndScene::text(s.totalCoinsLabel), "100");
    ASSERT_TRUE(f.until(RaceCompletedStats::COUNTING, 60));
    EXPECT_EQ(s.badge->transform().localScale().x, 0) << "no badge off the podium";
    EXPECT_FALSE(EndScene::shown(s.buttons[0]));
    f.steps(40);
    EXPECT_EQ(f.report({"state"}), "2");
    EXPECT_EQ(f.report({"boxes", "total", "outOf"}), "/65");
    EXPECT_EQ(f.report({"boxes", "third"}), "null") << "the boxes come in one after another";
    EXPECT_EQ(f.report({"caption"}), "5: Race Lost");

    ASSERT_TRUE(f.until(RaceCompletedStats::FINISHED));
    EXPECT_EQ(f.report({"boxes", "total", "count"}), "17");
    EXPECT_EQ(f.report({"boxes", "first", "count"}), "0");
    EXPECT_EQ(f.report({"boxes", "coins", "count"}), "12");
    EXPECT_EQ(f.report({"boxes", "coins", "outOf"}), "/40");
    EXPECT_EQ(f.report({"boxes", "third", "count"}), "5");
    EXPECT_EQ(f.report({"coins"}), "117");
    EXPECT_EQ(f.stored(keys::TOTAL_COINS), 117);
    EXPECT_EQ(f.stored("FinalScore" + std::to_string(LEVEL)), 17);
    EXPECT_EQ(f.stored("MaximumScore" + std::to_string(LEVEL)), 65);
    EXPECT_EQ(f.report({"bestScore"}), "true");
    EXPECT_FLOAT_EQ(s.coinsBar->fillAmount(), 12 / 40.0f);
    // No place, no record: the ranks keep their values.
    EXPECT_EQ(f.stored("LevelRank" + std::to_string(LEVEL)), -1);
    EXPECT_EQ(f.stored("LevelRank" + std::to_string(LEVEL + 1)), 0);
    EXPECT_EQ(f.stored(keys::FRESH_LEVEL_UNLOCKED), 0);
    f.steps(60);
    EXPECT_EQ(f.report({"buttons", scenes::RESULTS_NEXT_BUTTON}), "true");
    EXPECT_EQ(f.report({"buttons", scenes::RESULTS_RESTART_BUTTON}), "true");
}

// A podium run: the rank record keeps the better place in the carousel's
// encoding and opens a locked next level; the badge and its stars, "next",
// then the count to its end, with the score record the better of the two.
TEST(ResultsScreen, AWonRaceRunsFromTheBadgeToTheEndOfTheCount) {
    struct Case {
        int type, reached, place, storedRank, storedNext, storedRecord;
        int coins, totalCoins;
        float fuel, timeLeft;
        int takedowns, destroyed;
        int wantRank, wantNext, wantFresh, finalScore, maximum;
        const char *rankKey, *recordKey, *caption;
    } cases[] = {
        {1, Reached::FINISHED, 2, -1, 0, 0, 7, 20, 64, 0, 0, 0, 2, -1, LEVEL + 1, 20 + 7 + 6,
         30 + 15 + 5, "LevelRank", "FinalScore", "2nd Place"},
        {1, Reached::FINISHED, 3, 2, -1, 99, 0, 0, 30, 0, 0, 0, 2, -1, 0, 10 + 3, 35, "LevelRank",
         "FinalScore", "3rd Place"},
        {2, Reached::FINISHED, 1, 3, 2, 5, 3, 4, 20, 0, 0, 0, 1, 2, 0, 30 + 3 + 2, 38,
         "CardCheckpointLevelRank", "CheckpointFinalScore", "you have knocked-out\nall the opponents"},
        {3, Reached::GOAL_MET, 1, -1, 0, 0, 4, 20, 80, 61.7f, 3, 0, 1, -1, LEVEL + 1, 95, 90,
         "CardHPLevelRank", "HpFinalScore", "Take Downs: 3"},
        {4, Reached::GOAL_MET, 1, 1, 0, 200, 3, 8, 80, 12.9f, 0, 4, 1, -1, LEVEL + 1, 35, 78,
         "CardSCLevelRank", "ScFinalScore", "Smash Count: 4"},
    };
    for (const Case& c : cases) {
        ResultsScene f(c.type);
        auto key = [](const char* prefix, int level) { return prefix + std::to_string(level); };
        f.world.prefs().setInt(key(c.rankKey, LEVEL), c.storedRank);
        f.world.prefs().setInt(key(c.rankKey, LEVEL + 1), c.storedNext);
        f.world.prefs().setInt(key(c.recordKey, LEVEL), c.storedRecord);
        f.world.prefs().setInt(keys::TOTAL_COINS, 50);
        f.race();
        f.end(c.reached, c.place);
        f.tally(c.coins, c.totalCoins, c.fuel, c.timeLeft, c.takedowns, c.destroyed);
        std::string what = std::to_string(c.type) + " place " + std::to_string(c.place);
        EXPECT_EQ(f.stored(key(c.rankKey, LEVEL)), c.wantRank) << what;
        EXPECT_EQ(f.stored(key(c.rankKey, LEVEL + 1)), c.wantNext) << what;
        EXPECT_EQ(f.stored(keys::FRESH_LEVEL_UNLOCKED), c.wantFresh) << what;

        RaceCompletedStats& s = f.screen();
        // The timed modes' goal fades in slowly, over 2 s.
        int fade = c.reached == Reached::GOAL_MET ? 120 : 30;
        f.steps(fade - 5);
        EXPECT_EQ(s.animationFlag, RaceCompletedStats::FADING) << what;
        ASSERT_TRUE(f.until(RaceCompletedStats::BADGE, 10)) << what;
        EXPECT_EQ(f.report({"badgeRank"}), std::to_string(c.place)) << what;
        f.steps(125);  // the badge grows for 2 s
        EXPECT_EQ(s.badge->transform().localScale(), s.badgeActualScale) << what;
        int stars = 0;
        for (Transform* t : s.badge->transform().parent()->children())
            stars += t->gameObject().name() == "Star";
        EXPECT_EQ(stars, 100) << what;
        ASSERT_TRUE(EndScene::shown(s.buttons[0])) << what;
        EXPECT_FALSE(EndScene::shown(s.buttons[1])) << what;
        f.click(*s.buttons[0]);
        EXPECT_EQ(s.animationFlag, RaceCompletedStats::COUNTING) << what;

        ASSERT_TRUE(f.until(RaceCompletedStats::FINISHED)) << what;
            EXPECT_EQ(f.report({"boxes", "total", "count"}), std::to_string(c.finalScore)) << what;
        EXPECT_EQ(f.report({"boxes", "total", "outOf"}), "/" + std::to_string(c.maximum)) << what;
        EXPECT_EQ(f.report({"caption"}), c.caption) << what;
        EXPECT_EQ(f.stored(keys::TOTAL_COINS), 50 + c.finalScore) << what;
        EXPECT_EQ(f.report({"coins"}), std::to_string(50 + c.finalScore)) << what;
        EXPECT_EQ(f.stored("MaximumScore" + std::to_string(LEVEL)), c.maximum) << what;
        bool better = c.finalScore > c.storedRecord;
        EXPECT_EQ(f.stored(key(c.recordKey, LEVEL)), better ? c.finalScore : c.storedRecord)
            << what;
        EXPECT_EQ(f.report({"bestScore"}), better ? "true" : "false") << what;
    }
}

// At the end "next" leaves for the level map (the main menu after a shooting
// race, whose screen has nothing to count and shows its buttons at once);
// restart runs the race again. By mouse, keys and touch.
TEST(ResultsScreen, TheButtonsLeaveForTheLevelMapTheMenuOrTheRaceAgain) {
    using How = EndScene::How;
    using enum EndScene::How;
    struct Case {
        int type, reached, place;
        How how;
        const char* button;
        int mapLoads, menuLoads;
        bool restarts;
    } cases[] = {
        {1, Reached::FINISHED, 6, Mouse, scenes::RESULTS_NEXT_BUTTON, 1, 0, false},
        {2, Reached::KNOCKED_OUT, 9, Touch, scenes::RESULTS_RESTART_BUTTON, 0, 0, true},
        {3, Reached::TIME_UP, 10, Keys, "Escape", 1, 0, false},
        {5, Reached::WRECKED, 10, Mouse, scenes::RESULTS_NEXT_BUTTON, 0, 1, false},
        {5, Reached::WRECKED, 10, Keys, "Enter", 0, 1, false},
    };
    for (const Case& c : cases) {
        ResultsScene f(c.type, c.how == Touch ? Platform::Phone : Platform::Desktop);
        f.race();
        f.end(c.reached, c.place);
        f.tally(2, 10, 20, 0, 0, 0);
        std::string what = std::to_string(c.type) + " " + c.button;
        ASSERT_TRUE(f.until(RaceCompletedStats::FINISHED)) << what;
        if (c.type == GameType::SHOOTING) {
            EXPECT_EQ(f.stored(keys::TOTAL_COINS), 0) << "a shooting race counts nothing here";
        }
        f.steps(60);
        RaceCompletedStats* before = &f.screen();
        ASSERT_TRUE(f.press(c.how, before->gameObject(), c.button)) << what;
        f.steps(1);
        EXPECT_EQ(f.mapLoads, c.mapLoads) << what;
        EXPECT_EQ(f.menuLoads, c.menuLoads) << what;
        bool rebuilt = f.world.scenes().activeScene() == "GamePlay" && RaceCompletedStats::agent &&
                       RaceCompletedStats::agent.get() != before;
        EXPECT_EQ(rebuilt, c.restarts) << what;
    }
}

// The stored form picks the end screen: the list form keeps the race-complete
// panel and its records, the carousel form shows the results screen.
TEST(ResultsScreen, TheStoredFormPicksTheEndScreen) {
    for (int form : {0, 1}) {
        EndScene f(GameType::LAP_RACE);
        f.world.prefs().setInt(keys::LEVEL_MAP_FORM, form);
        f.world.prefs().setInt("LevelRank" + std::to_string(LEVEL), -1);  // open, no place
        f.race();
        f.end(Reached::FINISHED, 1);
        Json report = Json::object();
        f.world.report().fill(report);
        EXPECT_EQ(bool(RaceCompletedStats::agent), form == 1) << form;
        EXPECT_EQ(bool(RaceComplete::agent), form == 0) << form;
        EXPECT_EQ(report.find("results") != nullptr, form == 1) << form;
        EXPECT_EQ(report.find("raceComplete") != nullptr, form == 0) << form;
        // Each form keeps its ranks in its own keys.
        EXPECT_EQ(f.world.prefs().getInt("LevelRank_" + std::to_string(LEVEL), 0),
                  form == 0 ? 1 : 0)
            << form;
        EXPECT_EQ(f.world.prefs().getInt("LevelRank" + std::to_string(LEVEL), 0),
                  form == 1 ? 1 : -1)
            << form;
    }
}

// A stored level below 1 races level 1, so level 1 gets the records.
TEST(ResultsScreen, ALevelBelowOneKeepsItsRecordsOnLevelOne) {
    ResultsScene f(GameType::LAP_RACE);
    f.world.prefs().setInt(keys::SELECTED_LEVEL, 0);
    f.world.prefs().setInt("LevelRank1", -1);
    f.race();
    f.end(Reached::FINISHED, 1);
    f.tally(3, 10, 20, 0, 0, 0);
    EXPECT_EQ(f.stored("LevelRank1"), 1);
    EXPECT_EQ(f.stored("LevelRank2"), -1);
    EXPECT_EQ(f.stored(keys::FRESH_LEVEL_UNLOCKED), 2);
    ASSERT_TRUE(f.until(RaceCompletedStats::BADGE));
    f.steps(80);
    f.click(*f.screen().buttons[0]);
    ASSERT_TRUE(f.until(RaceCompletedStats::FINISHED));
    EXPECT_EQ(f.stored("FinalScore1"), 30 + 3 + 2);
    EXPECT_EQ(f.stored("MaximumScore1"), 30 + 7 + 5);
    EXPECT_EQ(f.stored("FinalScore0"), 0);
}
