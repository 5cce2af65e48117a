// The race-complete panel on the real race scene: races ended by setting the
// player's end code (and place) the way the cars do, then the panel's
// labels, buttons and the stored records are checked.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "game/race/GamePlay.h"
#include "game/results/RaceComplete.h"
#include "game/scenes/RaceCompletePanel.h"
#include "game/services/AdsHandler.h"
#include "game/services/AdsHandlerEvents.h"
#include "game/services/ServiceBridge.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/state/RaceStatics.h"
#include "game/vehicles/Vehicle.h"
#include "tests/game/results/EndScene.h"

using namespace engine;
using namespace bendway;

using test::EndScene;
using test::LEVEL;

// Rank records keep the better of the old and the new place; a podium opens a
// locked next level and leaves it under "FreshLevelUnlocked"; only the lap
// race keeps a best time.
TEST(RaceComplete, RecordsKeepTheBetterPlaceAndAPodiumOpensTheNextLevel) {
    struct Case {
        int type, reached, place, stored, storedNext;
        float storedBest;
        int wantRank, wantNext, wantFresh;
        float wantBest;
        const char* header;
    } cases[] = {
        {1, Reached::FINISHED, 2, 3, 0, 90, 2, 0, 0, 83.25f, "You Won!"},
        {1, Reached::FINISHED, 2, 1, 0, 60, 1, 0, 0, 60, "You Won!"},
        {1, Reached::FINISHED, 1, 0, -1, 0, 1, 0, LEVEL + 1, 83.25f, "You Won!"},
        {1, Reached::FINISHED, 3, -1, -1, 0, 3, 0, LEVEL + 1, 83.25f, "You Won!"},
        {1, Reached::FINISHED, 7, 0, -1, 0, 0, -1, 0, 0, "Disqualified!"},
        {3, Reached::GOAL_MET, 1, 2, -1, 0, 1, 0, LEVEL + 1, 0, "You Won!"},
        {3, Reached::TIME_UP, 1, 0, -1, 0, 0, -1, 0, 0, "Time Up!"},
        {4, Reached::GOAL_MET, 1, 0, -1, 0, 1, 0, LEVEL + 1, 0, "You Won!"},
        {4, Reached::WRECKED, 1, 0, -1, 0, 0, -1, 0, 0, "Wrecked!"},
        // The knock-out race's records belong to the results screen.
        {2, Reached::FINISHED, 1, 0, -1, 0, 0, -1, 0, 0, "You Won!"},
    };
    for (const Case& c : cases) {
        EndScene f(c.type);
        f.setRank(c.type, LEVEL, c.stored);
        f.setRank(c.type, LEVEL + 1, c.storedNext);
        f.world.prefs().setFloat(keys::numbered(keys::BEST_TIME, LEVEL), c.storedBest);
        f.race();
        f.end(c.reached, c.place);
        std::string what = std::to_string(c.type) + " " + std::to_string(c.reached) + " place " +
                           std::to_string(c.place) + " stored " + std::to_string(c.stored);
        RaceComplete& p = f.panel();
        EXPECT_EQ(f.rank(LEVEL), c.wantRank) << what;
        EXPECT_EQ(f.rank(LEVEL + 1), c.wantNext) << what;
        EXPECT_EQ(f.world.prefs().getInt(keys::FRESH_LEVEL_UNLOCKED, 0), c.wantFresh) << what;
        EXPECT_FLOAT_EQ(f.world.prefs().getFloat(keys::numbered(keys::BEST_TIME, LEVEL), 0),
                        c.wantBest)
            << what;
        EXPECT_EQ(EndScene::text(p.headerLabel), c.header) << what;
        EXPECT_EQ(EndScene::text(p.levelLabel), "Level 5") << what;
        bool won = std::string(c.header) == "You Won!";
        EXPECT_EQ(EndScene::shown(p.nextLevel), won) << what;
        EXPECT_EQ(EndScene::shown(p.tapToContinue), !won) << what;
        if (c.type == GameType::LAP_RACE) {
            EXPECT_EQ(EndScene::text(p.positionLabel), std::to_string(c.place) + "/16") << what;
            EXPECT_EQ(EndScene::text(p.timeLabel), "Time- 01:23:25") << what;
            EXPECT_EQ(EndScene::text(p.bestTimeLabel),
                      "Best Time- " + GamePlay::getTimeString(c.wantBest))
                << what;
            bool newBest = c.wantBest != c.storedBest;
            EXPECT_EQ(p.bestTimeLabel->color() == RaceComplete::NEW_BEST, newBest) << what;
        } else {
            EXPECT_EQ(EndScene::text(p.positionLabel), "(hidden)") << what;
            EXPECT_EQ(EndScene::text(p.timeLabel), "(hidden)") << what;
        }
    }
}

// Every way a race ends gets a header that says what happened, and always a
// way on to the level map and a restart.
TEST(RaceComplete, EveryEndCodeGivesItsOwnHeaderAndAWayOut) {
    struct Case {
        int type, reached, place;
        const char* header;
    } cases[] = {
        {1, Reached::FINISHED, 1, "You Won!"},      {1, Reached::FINISHED, 9, "Disqualified!"},
        {1, Reached::OUT_OF_FUEL, 2, "Out of Fuel!"}, {1, Reached::KNOCKED_OUT, 4, "Crashed Out!"},
        {2, Reached::KNOCKED_OUT, 6, "Knocked Out!"}, {2, Reached::OUT_OF_FUEL, 1, "Out of Fuel!"},
        {3, Reached::GOAL_MET, 1, "You Won!"},      {3, Reached::TIME_UP, 1, "Time Up!"},
        {4, Reached::TIME_UP, 1, "Time Up!"},       {4, Reached::WRECKED, 1, "Wrecked!"},
        {5, Reached::WRECKED, 1, "Wrecked!"},
    };
    for (const Case& c : cases) {
        EndScene f(c.type);
        f.race();
        f.end(c.reached, c.place);
        std::string what = std::to_string(c.type) + " " + std::to_string(c.reached);
        RaceComplete& p = f.panel();
        EXPECT_EQ(EndScene::text(p.headerLabel), c.header) << what;
        EXPECT_TRUE(EndScene::shown(p.nextLevel) || EndScene::shown(p.tapToContinue)) << what;
        Transform* restart = p.transform().find(std::string("Buttons/") +
                                                scenes::END_RESTART_BUTTON);
        ASSERT_TRUE(restart && restart->gameObject().activeInHierarchy()) << what;
        EXPECT_FALSE(GamePlay::agent->gamePlayCanvases[0]->activeSelf()) << what;
        // The standings belong to the lap race, the score page to the shooting race.
        EXPECT_EQ(p.imgStrips[0]->gameObject().activeInHierarchy(), c.type == 1) << what;
        EXPECT_EQ(EndScene::shown(p.shootingContent), c.type == 5) << what;
    }
}

// Out of fuel the player drops to the last place, which reads "Fuel Low!";
// the rivals who finished carry their times, names and flags.
TEST(RaceComplete, StandingsShowNamesFlagsAndTimesAndAnEmptyTankLast) {
    EndScene f(GameType::LAP_RACE);
    f.world.prefs().setInt(keys::SELECTED_FLAG, 3);
    f.race();
    Vehicle* rival = GamePlay::agent->gridCars().front();
    f.end(Reached::OUT_OF_FUEL, 2);
    RaceComplete& p = f.panel();
    EXPECT_EQ(p.playerRank, 16);
    EXPECT_EQ(EndScene::text(p.positionLabel), "16/16");
    EXPECT_EQ(EndScene::text(p.timeLabels[15]), RaceComplete::FUEL_LOW);
    EXPECT_EQ(EndScene::text(p.playerNameLabels[15]), GamePlay::playerCar()->name);
    EXPECT_NE(p.imgStrips[15]->color(), p.imgStrips[14]->color()) << "the player's row stands out";
    EXPECT_EQ(EndScene::text(p.playerNameLabels[0]), rival->name);
    EXPECT_TRUE(p.rwFlags[0]->isActiveAndEnabled());
    ASSERT_TRUE(p.rwFlags[15]->isActiveAndEnabled());
    EXPECT_EQ(p.rwFlags[15]->texture(), p.flagImages[2]) << "the player's own flag";

    // A rival crossing the line while the panel is up writes its time.
    p.setTimeLabel(1, 75.5f);
    EXPECT_EQ(EndScene::text(p.timeLabels[0]), "01:15:50");
    // The player's strip pulses.
    Color before = p.imgStrips[15]->color();
    f.steps(5);
    EXPECT_NE(p.imgStrips[15]->color(), before);
}

// A lost race offers the video only while the next level is locked and a
// video is loaded; the reward makes it a third place and leaves for the map.
TEST(RaceComplete, TheRewardedVideoTurnsALostRaceIntoThirdPlace) {
    struct Case {
        int type, reached;
        bool loaded, earned;
        int storedNext;
        bool offered, unlocks;
    } cases[] = {
        {1, Reached::FINISHED, true, true, -1, true, true},
        {3, Reached::TIME_UP, true, true, -1, true, true},
        {4, Reached::WRECKED, true, true, -1, true, true},
        {1, Reached::FINISHED, true, false, -1, true, false},
        {1, Reached::FINISHED, false, true, -1, false, false},
        {1, Reached::FINISHED, true, true, 0, false, false},
    };
    for (const Case& c : cases) {
        EndScene f(c.type);
        f.setRank(c.type, LEVEL, 0);
        f.setRank(c.type, LEVEL + 1, c.storedNext);
        f.race();
        // The network keeps a video loaded; take it away for the unloaded case.
        if (!c.loaded) AdsHandler::instance->network()->destroy(AdKind::rewarded);
        f.end(c.reached, 8);
        std::string what = std::to_string(c.type) + (c.earned ? " earned" : " not earned") +
                           (c.loaded ? " loaded" : "") + " next " + std::to_string(c.storedNext);
        RaceComplete& p = f.panel();
        ASSERT_EQ(EndScene::shown(p.watchVideoButton), c.offered) << what;
        if (!c.offered) continue;
        f.click(*p.watchVideoButton);
        EXPECT_EQ(ServiceBridge::requestType, 1) << what;
        EXPECT_EQ(ServiceBridge::requestNumber, LEVEL + 1) << what;
        EXPECT_EQ(ServiceBridge::requestedObjRef.get(), &p.gameObject()) << what;

        ServiceBridge::rewardVideoStatus =
            c.earned ? RewardVideoStatus::giveReward : RewardVideoStatus::dontGiveReward;
        AdsHandlerEvents::OnRewardVideoClosed.raise();
        EXPECT_EQ(f.rank(LEVEL), c.unlocks ? 3 : 0) << what;
        EXPECT_EQ(f.rank(LEVEL + 1), c.unlocks ? 0 : -1) << what;
        EXPECT_EQ(f.world.prefs().getInt(keys::FRESH_LEVEL_UNLOCKED, 0), c.unlocks ? LEVEL + 1 : 0)
            << what;
        if (c.unlocks) {
            EXPECT_EQ(EndScene::text(p.headerLabel), "You Won!") << what;
            EXPECT_TRUE(EndScene::shown(p.loading)) << what;
        } else {
            EXPECT_TRUE(EndScene::shown(p.watchVideoButton)) << what;
        }
        f.steps(1);
        EXPECT_EQ(f.mapLoads, c.unlocks ? 1 : 0) << what;
    }
}

// The buttons by mouse, keyboard and touch: the level map (the main menu
// after a shooting race) and the race again.
TEST(RaceComplete, ButtonsLeaveForTheLevelMapOrRestartTheRace) {
    using How = EndScene::How;
    using enum EndScene::How;
    struct Case {
        int type, reached, place;
        How how;
        const char* button;  // for the keys: Enter on the focus, or Escape
        int mapLoads, menuLoads;
        bool restarts;
    } cases[] = {
        {1, Reached::FINISHED, 1, Mouse, scenes::NEXT_LEVEL_BUTTON, 1, 0, false},
        {1, Reached::FINISHED, 9, Mouse, scenes::CONTINUE_BUTTON, 1, 0, false},
        {3, Reached::TIME_UP, 1, Mouse, scenes::END_RESTART_BUTTON, 0, 0, true},
        {5, Reached::WRECKED, 1, Mouse, scenes::CONTINUE_BUTTON, 0, 1, false},
        {1, Reached::FINISHED, 9, Keys, "Enter", 1, 0, false},
        {4, Reached::WRECKED, 1, Keys, "Escape", 1, 0, false},
        {1, Reached::FINISHED, 2, Touch, scenes::END_RESTART_BUTTON, 0, 0, true},
        {2, Reached::KNOCKED_OUT, 9, Touch, scenes::CONTINUE_BUTTON, 1, 0, false},
    };
    for (const Case& c : cases) {
        EndScene f(c.type, c.how == Touch ? Platform::Phone : Platform::Desktop);
        f.race();
        f.end(c.reached, c.place);
        std::string what = std::to_string(c.type) + " " + c.button;
        RaceComplete* before = &f.panel();
        ASSERT_TRUE(f.press(c.how, before->gameObject(), c.button)) << what;
        f.steps(1);
        EXPECT_EQ(f.mapLoads, c.mapLoads) << what;
        EXPECT_EQ(f.menuLoads, c.menuLoads) << what;
        bool rebuilt = f.world.scenes().activeScene() == "GamePlay" && RaceComplete::agent &&
                       RaceComplete::agent.get() != before;
        EXPECT_EQ(rebuilt, c.restarts) << what;
    }
}

// A shooting score of 20 announces the unlock of smash and crash once.
TEST(RaceComplete, AShootingScoreOfTwentyCongratulatesOnce) {
    for (int race = 1; race <= 2; ++race) {
        EndScene f(GameType::SHOOTING);
        if (race == 2) f.world.prefs().setInt(keys::SMASH_AND_CRASH_UNLOCK_FLAG, 1);
        f.race();
        GamePlay::agent->shootingScore = 20;
        f.end(Reached::WRECKED);
        EXPECT_EQ(EndScene::shown(f.panel().congratsAlert), race == 1) << race;
        EXPECT_EQ(f.world.prefs().getInt(keys::SMASH_AND_CRASH_UNLOCK_FLAG, 0), 1) << race;
    }
}
