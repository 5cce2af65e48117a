// The menus walked as a player walks them, on every real scene: from a fresh
// install through a won lap race back to the main menu, each special mode
// once it has opened, and the rewarded videos watched to their end on the
// simulated ad network. Every step goes through the mouse or the keys; the
// stored keys and the shown scene are checked after each.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/ButtonResponderLevel.h"
#include "game/menus/ButtonResponderLevels.h"
#include "game/menus/GUIEvents.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/LevelsManager.h"
#include "game/race/GamePlay.h"
#include "game/results/RaceComplete.h"
#include "game/results/RaceCompletedStats.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/RaceButtons.h"
#include "game/scenes/RaceCompletePanel.h"
#include "game/scenes/VehicleSelectionScene.h"
#include "game/services/AdCards.h"
#include "game/services/AdsHandler.h"
#include "game/services/AdsHandlerEvents.h"
#include "game/services/ServiceBridge.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/state/RaceStatics.h"
#include "tests/game/results/RaceEnd.h"

namespace bendway {
namespace {

using namespace engine;
namespace sc = scenes;

constexpr float RACE_TIME = 83.25f;

// The whole game in one world, as the binary runs it, with a fresh store.
struct Walk {
    World world{WorldOptions{.seed = 1}};

    Walk() {
        registerScenes(world.scenes());
        world.input().setBackend(std::make_unique<ScriptedInput>());
        world.ui().setScreenSize(1280, 720);
        LevelSelection::focusedLevel = 1;
        LevelSelection::gameTypeLevelName.clear();
        LevelSelection::levelName.clear();
        LevelSelection::isAlertInProgress = 0;
        GUIEvents::isAlertActived = 0;
    }
    ~Walk() {
        resetRaceStatics();
        AdsHandlerEvents::isRewardVideoLoaded = false;
        ServiceBridge::rewardVideoStatus = RewardVideoStatus::none;
        ServiceBridge::requestType = 0;
        ServiceBridge::requestNumber = 0;
        ServiceBridge::requestedObjRef = nullptr;
    }

    void start() {
        ASSERT_TRUE(world.scenes().loadNow("MainMenu"));
        world.step();
    }
    std::string scene() { return world.scenes().activeScene(); }
    int stored(const std::string& key, int fallback = -99) {
        return world.prefs().getInt(key, fallback);
    }
    void store(const std::string& key, int value) { world.prefs().setInt(key, value); }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) world.step();
    }
    GameObject& object(const char* name) {
        GameObject* g = world.find(name);
        EXPECT_TRUE(g) << name;
        return *g;
    }
    ScriptedInput& in() { return *world.input().scripted(); }
    void clickAt(Vec2 at) {
        in().moveMouse(at);
        in().pressMouse();
        world.step();
        in().releaseMouse();
        world.step();
    }
    void click(GameObject& button) {
        world.ui().layout();  // as the frame's drawing would
        auto c = button.getComponent<RectTransform>()->worldCorners();
        clickAt(Vec2((c[0] + c[2]) * 0.5f));
    }
    void click(const char* name) { click(object(name)); }
    void key(Key k) {
        in().pressKey(k);
        world.step();
        in().releaseKey(k);
        world.step();
    }

    // The level map.
    LevelSelection& map() { return *LevelSelection::agent; }
    ButtonResponderLevel& level(int n) { return *map().levelButton(n); }
    void clickLevel(int n) { clickAt(Vec2(level(n).transform().position())); }
    bool showsLock(int n) {
        auto* icon = level(n).lockedSet->gameObject().getComponent<RawImage>();
        for (auto& badge : map().badgeImages)
            if (icon->texture() == badge) return false;
        return true;
    }

    // The race, up to the green light (the first levels' help closed by
    // Escape), then ended with the player in `place`.
    void raceTo(int reached, int place) {
        GamePlay& race = *GamePlay::agent;
        for (int i = 0; i < 900 && race.raceStatus != RaceStatus::RACING; ++i) {
            world.step();
            if (race.helpAlert && race.helpAlert->activeInHierarchy()) key(Key::Escape);
        }
        ASSERT_EQ(race.raceStatus, RaceStatus::RACING);
        test::endRaceAs(reached, place, RACE_TIME);
        seconds(0.1);
        ASSERT_EQ(GamePlay::agent->raceStatus, RaceStatus::OVER);
    }
    AdCards& ads() { return *AdsHandler::instance->gameObject().getComponent<AdCards>(); }
    // The race end's interstitial, closed as soon as its close shows.
    void closeInterstitial() {
        for (int i = 0; i < 300 && !ads().showing(AdKind::interstitial); ++i) world.step();
        ASSERT_TRUE(ads().showing(AdKind::interstitial));
        seconds(AdCards::CLOSE_DELAY + 0.1);
        ASSERT_TRUE(ads().closeButton());
        click(*ads().closeButton());
        EXPECT_FALSE(ads().showing(AdKind::interstitial));
    }
    // A fresh install's first lap race, lost in eighth place; the race end's
    // interstitial closed, the panel up.
    void loseLevelOne() {
        start();
        click(sc::RALLY_BUTTON);
        world.step();
        clickLevel(1);
        world.step();
        key(Key::Enter);
        raceTo(Reached::FINISHED, 8);
        closeInterstitial();
    }
    // A rewarded video on screen, watched to the end of its countdown and closed.
    void watchRewardedVideo() {
        world.step();
        ASSERT_TRUE(ads().showing(AdKind::rewarded));
        EXPECT_EQ(ads().secondsLeft(), 5);
        seconds(AdCards::VIDEO_SECONDS - 1);
        EXPECT_EQ(ads().secondsLeft(), 1) << "still running: closing now earns nothing";
        seconds(1.1);
        EXPECT_EQ(ads().secondsLeft(), 0);
        click(*ads().closeButton());
        seconds(0.1);
        EXPECT_FALSE(ads().showing(AdKind::rewarded));
    }
    GameObject& panelButton(const char* name) {
        Transform* b =
            RaceComplete::agent->gameObject().transform().find(std::string("Buttons/") + name);
        EXPECT_TRUE(b && b->gameObject().activeInHierarchy()) << name;
        return b->gameObject();
    }
    bool modeLocked(const char* button) {
        Transform* lock = object(button).transform().find("Lock");
        return lock && lock->gameObject().activeInHierarchy();
    }
    bool bubbleUp() {
        RectTransform& bubble = *world.findObjectOfType<GUIEvents>()->levelLockAlert;
        return bubble.gameObject().activeInHierarchy() && bubble.transform().localScale().x > 0;
    }
    // A returning player whose lap-race levels 2 to 1 + `open` are open.
    void lapRaceProgress(int open) {
        for (int n = 2; n <= 30; ++n) store("LevelRank_" + std::to_string(n), n <= 1 + open ? 0 : -1);
    }
};

const char* const SPECIAL_MODES[] = {sc::POLICE_CRASH_BUTTON, sc::SMASH_N_CRASH_BUTTON,
                                     sc::SHOOTING_BUTTON};

TEST(WalkThrough, AFreshInstallWinsLevelOneAndSeesLevelTwoOpen) {
    Walk w;
    w.start();
    ASSERT_EQ(w.scene(), "MainMenu");
    EXPECT_EQ(w.stored("FirstTimeFlag"), 1);
    EXPECT_EQ(w.stored("LevelRank_1"), 0);
    EXPECT_EQ(w.stored("LevelRank_2"), -1);
    EXPECT_EQ(w.stored("GameType"), -99) << "no mode chosen yet";
    for (const char* mode : SPECIAL_MODES) EXPECT_TRUE(w.modeLocked(mode)) << mode;

    w.click(sc::RALLY_BUTTON);
    ASSERT_EQ(w.scene(), "LevelSelection");
    EXPECT_EQ(w.stored("GameType"), 1);
    EXPECT_EQ(w.world.prefs().getString("PlayerName"), "You");
    w.world.step();
    EXPECT_FALSE(w.showsLock(1));
    EXPECT_TRUE(w.showsLock(2));

    w.clickLevel(1);
    ASSERT_EQ(w.scene(), "LevelReview");
    EXPECT_EQ(w.stored("SelectedLevel"), 1);
    EXPECT_EQ(w.stored("HLLevelRank_"), 1);
    w.world.step();

    w.key(Key::Enter);  // START has the focus
    ASSERT_EQ(w.scene(), "GamePlay");
    EXPECT_EQ(w.stored("SelectedLevel"), 1);
    w.raceTo(Reached::FINISHED, 1);
    w.closeInterstitial();
    ASSERT_TRUE(RaceComplete::agent);
    EXPECT_TRUE(w.object(sc::GAME_OVER_CANVAS).activeInHierarchy());
    EXPECT_EQ(w.stored("LevelRank_1"), 1);
    EXPECT_EQ(w.stored("LevelRank_2"), 0);
    EXPECT_EQ(w.stored("LevelRank_3"), -1);
    EXPECT_EQ(w.stored("FreshLevelUnlocked"), 2);
    EXPECT_FLOAT_EQ(w.world.prefs().getFloat("BestTime_1", -1), RACE_TIME);

    w.click(w.panelButton(sc::NEXT_LEVEL_BUTTON));
    w.world.step();
    ASSERT_EQ(w.scene(), "LevelSelection");
    EXPECT_TRUE(w.showsLock(2)) << "level 2 keeps its lock until its animation";
    w.seconds(3);
    EXPECT_EQ(w.stored("FreshLevelUnlocked"), 0);
    EXPECT_EQ(w.stored("SelectedLevel"), 2);
    EXPECT_FALSE(w.showsLock(2));
    EXPECT_EQ(w.map().animationFlag, 0);

    w.key(Key::Escape);
    EXPECT_EQ(w.scene(), "MainMenu");
    w.world.step();
    EXPECT_EQ(w.stored("LevelRank_1"), 1) << "the menu's first-run set-up is not made again";
    EXPECT_EQ(w.stored("LevelRank_2"), 0);
}

// The keys alone lead into every screen of the lap race and out again, to
// the main menu and on to quitting.
TEST(WalkThrough, KeysAloneFindTheWayInAndOutOfEveryScreen) {
    Walk w;
    w.start();
    w.click(sc::HELP_MENU_BUTTON);
    ASSERT_EQ(w.scene(), "Help");
    w.world.step();
    w.key(Key::Escape);
    ASSERT_EQ(w.scene(), "MainMenu");
    w.world.step();

    struct Step {
        Key key;
        const char* scene;
    };
    const Step steps[] = {
        {Key::Enter, "LevelSelection"},   // the lap race has the focus
        {Key::Enter, "LevelReview"},      // level 1 has it
        {Key::Escape, "LevelSelection"},  //
        {Key::Enter, "LevelReview"},      //
        {Key::Enter, "GamePlay"},         // START
    };
    for (const Step& s : steps) {
        w.key(s.key);
        ASSERT_EQ(w.scene(), s.scene);
        w.world.step();
    }
    EXPECT_EQ(w.stored("GameType"), 1);
    EXPECT_EQ(w.stored("SelectedLevel"), 1);

    for (int i = 0; i < 900 && GamePlay::agent->raceStatus != RaceStatus::RACING; ++i)
        w.world.step();
    w.key(Key::Escape);
    ASSERT_TRUE(w.object(sc::PAUSE_PANEL).activeInHierarchy()) << "Escape pauses the race";
    // The pause's interstitial covers the panel until its close shows.
    ASSERT_TRUE(w.ads().showing(AdKind::interstitial));
    w.seconds(AdCards::CLOSE_DELAY + 0.1);
    w.key(Key::Enter);
    ASSERT_FALSE(w.ads().showing(AdKind::interstitial));
    w.key(Key::Right);
    w.key(Key::Right);
    w.key(Key::Enter);  // LEVELS
    w.seconds(0.1);
    ASSERT_EQ(w.scene(), "LevelSelection");
    w.world.step();
    w.key(Key::Escape);
    ASSERT_EQ(w.scene(), "MainMenu");
    w.world.step();
    w.key(Key::Escape);
    EXPECT_TRUE(w.world.quitRequested());
}

// A returning player opens the fifth lap-race level beyond the first: the
// modes are locked behind the bubble before, announced once, then open.
TEST(WalkThrough, TheSpecialModesOpenForAReturningPlayer) {
    Walk w;
    w.start();
    w.lapRaceProgress(4);
    w.world.scenes().load("MainMenu");
    w.seconds(0.1);
    for (const char* mode : SPECIAL_MODES) {
        EXPECT_TRUE(w.modeLocked(mode)) << mode;
        w.click(mode);
        EXPECT_TRUE(w.bubbleUp()) << mode;
        EXPECT_EQ(w.scene(), "MainMenu") << mode;
    }

    w.lapRaceProgress(5);
    w.world.scenes().load("MainMenu");
    w.seconds(0.1);
    EXPECT_TRUE(w.world.findObjectOfType<GUIEvents>()->unlockPictureShown());
    EXPECT_EQ(w.stored("PlayShootingMode"), 1);
    w.click(sc::UNLOCK_CLOSE_BUTTON);
    EXPECT_FALSE(w.world.findObjectOfType<GUIEvents>()->unlockPictureShown());
    EXPECT_EQ(w.scene(), "MainMenu");
    for (const char* mode : SPECIAL_MODES) EXPECT_FALSE(w.modeLocked(mode)) << mode;
}

// Each special mode from the main menu: the knock-out race, the police chase
// and smash and crash through their level map straight into the race, and
// shooting straight into the race; back to the menu from the end panel. The
// panel keeps no knock-out ranks: those levels stay open as never written.
TEST(WalkThrough, EachSpecialModeRacesAndComesBack) {
    struct Case {
        const char* button;
        int gameType;
        const char* prefix;  // of the level ranks; empty for shooting
        int reached;
        int rankAfter;              // of level 1; -99: not stored
        int nextBefore, nextAfter;  // rank of level 2 around the race
        int fresh;                  // "FreshLevelUnlocked" after it
        const char* leave;
    };
    const Case cases[] = {
        {sc::KNOCK_OUT_BUTTON, 2, "CheckpointLevelRank", Reached::FINISHED, -99, -99, -99, 0,
         sc::NEXT_LEVEL_BUTTON},
        {sc::POLICE_CRASH_BUTTON, 3, "HPLevelRank", Reached::GOAL_MET, 1, -1, 0, 2,
         sc::NEXT_LEVEL_BUTTON},
        {sc::SMASH_N_CRASH_BUTTON, 4, "SCLevelRank", Reached::GOAL_MET, 1, -1, 0, 2,
         sc::NEXT_LEVEL_BUTTON},
        {sc::SHOOTING_BUTTON, 5, "", Reached::WRECKED, 0, 0, 0, 0, sc::CONTINUE_BUTTON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Walk w;
        w.start();
        w.lapRaceProgress(5);
        w.store("PlayShootingMode", 1);  // the unlock picture was seen
        w.store("PlaySmashAndCrash", 1);
        w.store("PlayPoliceCrash", 1);
        w.world.scenes().load("MainMenu");
        w.seconds(0.1);
        std::string rank1 = c.prefix + std::string("1"), rank2 = c.prefix + std::string("2");
        if (*c.prefix) {
            EXPECT_EQ(w.stored(rank2), c.nextBefore);
        }

        w.click(c.button);
        EXPECT_EQ(w.stored("GameType"), c.gameType);
        if (*c.prefix) {
            ASSERT_EQ(w.scene(), "LevelSelection");
            w.world.step();
            w.clickLevel(1);
            EXPECT_EQ(w.stored("HL" + std::string(c.prefix)), 1);
        }
        ASSERT_EQ(w.scene(), "GamePlay");
        EXPECT_EQ(w.stored("SelectedLevel"), 1);

        w.raceTo(c.reached, 1);
        w.closeInterstitial();
        if (*c.prefix) {
            EXPECT_EQ(w.stored(rank1), c.rankAfter);
            EXPECT_EQ(w.stored(rank2), c.nextAfter);
        }
        EXPECT_EQ(w.stored("FreshLevelUnlocked", 0), c.fresh);
        EXPECT_EQ(w.stored("BestTime_1", -99), -99) << "only the lap race keeps a time";

        w.click(w.panelButton(c.leave));
        w.world.step();
        if (*c.prefix) {
            ASSERT_EQ(w.scene(), "LevelSelection");
            w.seconds(3);
            EXPECT_EQ(w.stored("FreshLevelUnlocked", 0), 0);
            EXPECT_FALSE(w.showsLock(2));
            w.key(Key::Escape);
        }
        EXPECT_EQ(w.scene(), "MainMenu");
        EXPECT_EQ(w.stored("GameType"), c.gameType);
    }
}

// A lap race lost in eighth place: the rewarded video, watched to its end on
// the ad network, makes it third and opens the next level on the map.
TEST(WalkThrough, AWatchedVideoTurnsALostRaceIntoThirdPlace) {
    Walk w;
    w.loseLevelOne();
    EXPECT_EQ(w.stored("LevelRank_1"), 0);
    EXPECT_EQ(w.stored("LevelRank_2"), -1);

    w.click(w.panelButton(sc::VIDEO_BUTTON));
    w.watchRewardedVideo();
    EXPECT_EQ(w.stored("LevelRank_1"), 3);
    EXPECT_EQ(w.stored("LevelRank_2"), 0);
    EXPECT_EQ(w.stored("FreshLevelUnlocked"), 2);
    w.seconds(0.1);
    ASSERT_EQ(w.scene(), "LevelSelection");
    w.seconds(3);
    EXPECT_FALSE(w.showsLock(2));
    EXPECT_EQ(w.stored("FreshLevelUnlocked"), 0);
}

// On the level map a locked level's video, watched to its end, opens it; a
// video closed early leaves it locked. Rewarded videos come from the handler
// the race made, so the player has raced once.
TEST(WalkThrough, AWatchedVideoOnTheMapOpensTheNextLockedLevel) {
    for (bool toTheEnd : {true, false}) {
        SCOPED_TRACE(toTheEnd ? "watched" : "closed early");
        Walk w;
        w.loseLevelOne();
        w.click(w.panelButton(sc::CONTINUE_BUTTON));
        w.world.step();
        ASSERT_EQ(w.scene(), "LevelSelection");
        w.world.step();

        w.click(*w.level(2).watchVideoButton);
        if (toTheEnd) {
            w.watchRewardedVideo();
        } else {
            w.world.step();
            ASSERT_TRUE(w.ads().showing(AdKind::rewarded));
            w.seconds(2);
            w.click(*w.ads().closeButton());
            w.seconds(0.1);
        }
        EXPECT_EQ(w.stored("LevelRank_2"), toTheEnd ? 0 : -1);
        EXPECT_EQ(w.showsLock(2), !toTheEnd);
        w.clickLevel(2);
        EXPECT_EQ(w.scene(), toTheEnd ? "LevelReview" : "LevelSelection");
    }
}

// A fresh install's first visit to the level map, before any race: the ad
// handler comes with the first screen, so the locked level's video plays.
TEST(WalkThrough, TheMapsVideoWorksBeforeTheFirstRace) {
    Walk w;
    w.start();
    w.click(sc::RALLY_BUTTON);
    w.world.step();
    ASSERT_EQ(w.scene(), "LevelSelection");
    ASSERT_TRUE(AdsHandler::instance) << "no ad handler on the level map";
    w.click(*w.level(2).watchVideoButton);
    w.watchRewardedVideo();
    EXPECT_EQ(w.stored("LevelRank_2"), 0);
}


// The carousel form, from a fresh install: the level cards, the garage, a won
// race, the results screen's count to its end with the coins added, and back
// on the cards with the next level opened.
TEST(WalkThrough, TheCarouselFormWinsLevelOneThroughTheGarageAndTheResults) {
    Walk w;
    w.store(keys::LEVEL_MAP_FORM, 1);
    w.store(keys::ADS_REMOVED, 1);  // the count's interstitial is the ads' own test
    w.start();
    w.click(sc::RALLY_BUTTON);
    ASSERT_EQ(w.scene(), "LevelSelection");
    ASSERT_TRUE(LevelsManager::agent) << "the carousel, not the list";
    EXPECT_EQ(w.stored("LevelRank_1"), 0) << "the list's keys are the first run's, untouched";

    w.key(Key::Enter);  // the centred card, level 1
    w.seconds(0.2);
    ASSERT_EQ(w.scene(), "VehicleSelection");
    EXPECT_EQ(w.stored("SelectedLevel"), 1);
    w.click(sc::GARAGE_START_BUTTON);
    w.seconds(0.2);
    ASSERT_EQ(w.scene(), "GamePlay");

    const int coinsBefore = w.stored("TotalCoins", 0);
    w.raceTo(Reached::FINISHED, 1);
    RaceCompletedStats* results = RaceCompletedStats::agent.get();
    ASSERT_TRUE(results) << "the results screen, not the race-complete panel";
    EXPECT_FALSE(RaceComplete::agent);
    for (int i = 0; i < 600 && results->animationFlag != RaceCompletedStats::COUNTING; ++i) {
        w.world.step();
        if (results->buttons[0] && results->buttons[0]->activeInHierarchy()) {
            w.click(*results->buttons[0]);  // "next" after the badge
            break;
        }
    }
    for (int i = 0; i < 60 * 60 && results->animationFlag != RaceCompletedStats::FINISHED; ++i)
        w.world.step();
    ASSERT_EQ(results->animationFlag, RaceCompletedStats::FINISHED);
    const int finalScore = w.stored("FinalScore1", 0);
    EXPECT_GT(finalScore, 0);
    EXPECT_EQ(w.stored("TotalCoins", 0), coinsBefore + finalScore) << "the score becomes coins";
    EXPECT_EQ(w.stored("LevelRank1"), 1);
    EXPECT_EQ(w.stored("LevelRank2"), keys::CARD_OPEN) << "the next level opened";
    EXPECT_EQ(w.stored("LevelRank_1"), 0) << "the list's record is not the carousel's";
    EXPECT_EQ(w.stored(keys::FRESH_LEVEL_UNLOCKED), 2);

    w.seconds(0.5);  // the buttons come in
    w.click(*results->buttons[0]);
    w.seconds(0.2);
    ASSERT_EQ(w.scene(), "LevelSelection");
    w.seconds(6);  // the won card's animation and the glide to the next
    EXPECT_EQ(w.stored(keys::FRESH_LEVEL_UNLOCKED), 0);
    bool secondOpen = false;
    for (auto& o : w.world.objects())
        if (auto* card = o->getComponent<ButtonResponderLevels>(); card && card->buttonNumber == 2)
            secondOpen = !(card->levelLockedSet && card->levelLockedSet->activeInHierarchy());
    EXPECT_TRUE(secondOpen);
}

}  // namespace
}  // namespace bendway

