// The level buttons: what a tap on an open or a locked level does in each
// mode, the bubble and the rewarded-video unlock of a locked level, and the
// list worked by keyboard, mouse and touch; the report of the map.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Report.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "game/hud/UIFadeOut.h"
#include "game/menus/PanelKeys.h"
#include "game/services/AdsHandlerEvents.h"
#include "tests/game/menus/LevelMapFixture.h"

namespace bendway {
namespace {

using engine::Key;
using engine::Vec2;

// Notes, late in each step, whether the loading overlay shows.
struct OverlayWatch : engine::Behaviour {
    // Both pointers must be set before the next step, because LateUpdate uses them without a
    // check.
    engine::GameObject* overlay = nullptr;
    bool* shown = nullptr;
    // Once true it stays true, so an overlay seen in a single frame still counts. After that the
    // overlay is not looked at again.
    void LateUpdate() override { *shown = *shown || overlay->activeSelf(); }
};

// Adds rewarded videos to the level map fixture: it counts the requests the map sends out and
// plays the advertising side's answer through closeVideo().
struct LevelButtonsTest : test::LevelMapFixture {
    int videoRequests = 0;
    void countRequest() { ++videoRequests; }
    // Binds the same method and object on each call, so TearDown can take off with a new delegate
    // what SetUp put on.
    Delegate<> requestCounter() { return Delegate<>::of<&LevelButtonsTest::countRequest>(*this); }

    void SetUp() override { ServiceBridge::OnLaunchRewardVideoAd.subscribe(requestCounter()); }
    // The event is static and outlives the test object; a delegate left on it would call into a
    // fixture that is gone.
    void TearDown() override { ServiceBridge::OnLaunchRewardVideoAd.unsubscribe(requestCounter()); }

    engine::GameObject& videoButton(int n) { return *level(n).watchVideoButton.get(); }
    void pressVideo(int n) { click(centreOf(videoButton(n))); }
    // The advertising handler's close of a video, with its outcome.
    nlohmann::json levelMapReport() {
        // Passes the engine's report through text into nlohmann's type, which the tests can index
        // and compare directly. If the section is absent the result is null.
        engine::Json r = engine::Json::object();
        world.report().fill(r);
        return nlohmann::json::parse(r.dump())["levelMap"];
    }
    // The event is raised without an argument, so the outcome has to be stored before it. The step
    // afterwards lets the map take in the result.
    void closeVideo(RewardVideoStatus outcome) {
        ServiceBridge::rewardVideoStatus = outcome;
        AdsHandlerEvents::OnRewardVideoClosed.raise();
        world.step();
    }
};

TEST_F(LevelButtonsTest, AnOpenLevelStoresItselfAndLoadsItsModesScene) {
    // Indexed by mode minus 1: mode 1 goes to "LevelReview" and the other three straight to
    // "GamePlay".
    const char* scenes[] = {"LevelReview", "GamePlay", "GamePlay", "GamePlay"};
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        progress(mode, 5);
        load();
        click(centreOf(level(3).gameObject()));
        EXPECT_TRUE(requested(scenes[mode - 1]));
        EXPECT_EQ(stored("SelectedLevel"), 3);
        // The level is also stored under the mode's own key, "HL" and its prefix. That key decides
        // where the list opens next time, as the test that stores 12 in "HLLevelRank_" shows.
        EXPECT_EQ(stored(std::string("HL") + test::PREFIXES[mode - 1]), 3);
        // The fixture is shared by the four modes, so the store is emptied before the next one
        // begins.
        prefs().deleteAll();
    }
}

TEST_F(LevelButtonsTest, ALevelShowsLoadingBeforeItsSceneLoads) {
    progress(3, 5);
    load();
    // The name is static, and the tap adds the level number to it: "Police Chase" becomes "Police
    // Chase4".
    LevelSelection::levelName = "Police Chase";
    // The click is done by hand and stops after the release, before the step that handles it, so
    // that the watch can be put in place in between.
    input().moveMouse(centreOf(level(4).gameObject()));
    input().pressMouse();
    world.step();
    input().releaseMouse();
    ASSERT_FALSE(map().loading->activeSelf());
    // The release is taken in the step; the scene changes at its end.
    bool shown = false;
    auto& watch = world.createObject("Watch").addComponent<OverlayWatch>();
    watch.overlay = map().loading.get();
    watch.shown = &shown;
    // This one step takes the release, shows the overlay, runs the watch and changes the scene.
    // Looking at the overlay after it would be too late.
    world.step();
    EXPECT_TRUE(requested("GamePlay"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(stored("SelectedLevel"), 4);
    EXPECT_EQ(LevelSelection::levelName, "Police Chase4");
    EXPECT_EQ(count("Button Number=4"), 1);
}

TEST_F(LevelButtonsTest, ALockedTapPopsTheLockAndStaysOnTheMap) {
    progress(1, 2);
    load();
    click(centreOf(level(5).gameObject()));
    EXPECT_TRUE(requested("LevelSelection"));
    // Nothing was stored: the tap on a locked level must not change the chosen level.
    EXPECT_EQ(stored("SelectedLevel"), 0);
    EXPECT_EQ(count("*****"), 1);
    engine::GameObject* copy = world.find("LockCopy");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().parent(), &level(5).transform());
    EXPECT_TRUE(copy->getComponent<UIFadeOut>());
    float startScale = copy->transform().localScale().x;
    // Half a second catches the copy while it grows; another 0.6 seconds, 1.1 in total, is past
    // its end.
    run(0.5);
    EXPECT_GT(copy->transform().localScale().x, startScale);
    run(0.6);
    EXPECT_FALSE(world.find("LockCopy")) << "faded out and removed";
    EXPECT_EQ(shownBadge(5), -1);
}

// Levels 1 and 2 are open, so 3 is the next to unlock and 4 lies behind a locked one. A video for
// 4 is refused, and the bubble names level 3, the one before it.
TEST_F(LevelButtonsTest, VideoOfALevelAfterALockedOneShowsTheBubbleAndAsksNothing) {
    progress(1, 2);
    load();
    ASSERT_TRUE(videoButton(4).activeInHierarchy());
    ASSERT_FALSE(videoButton(2).activeInHierarchy()) << "open levels offer no video";
    pressVideo(4);
    EXPECT_EQ(videoRequests, 0);
    EXPECT_EQ(count("Unlock Previous...."), 1);
    EXPECT_EQ(map().alertText()->text(), "Please Unlock\nLevel 3 First.");
    engine::GameObject& bubble = map().alert->gameObject();
    EXPECT_EQ(bubble.transform().parent(), &level(4).transform());
    EXPECT_TRUE(bubble.activeSelf());
    EXPECT_EQ(LevelSelection::isAlertInProgress, 0) << "the bubble blocks nothing";
    // The bubble is at full size 0.6 seconds after the press and shrunk to nothing by 2.6 seconds.
    // It is scaled to 0, and a click on the list must still get through.
    run(0.6);
    EXPECT_NEAR(bubble.transform().localScale().x, 1, 0.01f);
    run(2.0);
    EXPECT_FLOAT_EQ(bubble.transform().localScale().x, 0);
    EXPECT_EQ(count("DisableAlert1*********************"), 1);
    click(centreOf(level(2).gameObject()));
    EXPECT_TRUE(requested("LevelReview")) << "the list works on under the shrunk bubble";
}

// A level at the screen's edge, reached by keys as the list follows the
// focus: its bubble stays whole on the screen.
TEST_F(LevelButtonsTest, TheBubbleOfALevelAtTheEdgeStaysOnTheScreen) {
    progress(1, 2);
    load();
    for (int i = 0; i < 4; ++i) key(engine::Key::Right);
    key(engine::Key::Down);
    key(engine::Key::Enter);
    // Shows that the keys ended on the video button of a level behind a locked one; otherwise
    // there would be no bubble to measure.
    EXPECT_EQ(count("Unlock Previous...."), 1);
    run(0.6);
    world.ui().layout();
    auto corners = map().alert->worldCorners();
    // Corner 0 holds the left edge and corner 2 the right; half a pixel is allowed for rounding.
    EXPECT_GE(corners[0].x, -0.5f);
    EXPECT_LE(corners[2].x, world.ui().screenSize().x + 0.5f);
}

TEST_F(LevelButtonsTest, RewardedVideoOpensTheNextLockedLevel) {
    struct Case {
        RewardVideoStatus outcome;
        int rankAfter;
    };
    // With levels 1 to 3 open, level 4 is the next locked one and may be asked for. A reward
    // writes rank 0, open without a place; without one the rank stays -1, locked.
    const Case cases[] = {{RewardVideoStatus::giveReward, 0},
                          {RewardVideoStatus::dontGiveReward, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.outcome));
        progress(3, 3);
        load();
        // Both outcomes run on the same fixture, so the count of the first must not carry into the
        // second.
        videoRequests = 0;
        pressVideo(4);
        EXPECT_EQ(videoRequests, 1);
        EXPECT_EQ(ServiceBridge::requestType, 1);
        EXPECT_EQ(ServiceBridge::requestNumber, 4);
        EXPECT_EQ(ServiceBridge::requestedObjRef.get(), &level(4).gameObject());
        closeVideo(c.outcome);
        // The default of 99 is no rank used here, so a missing key can't pass for a locked level.
        EXPECT_EQ(stored("HPLevelRank4", 99), c.rankAfter);
        bool opened = c.rankAfter == 0;
        EXPECT_EQ(shownBadge(4), opened ? 0 : -1);
        EXPECT_EQ(videoButton(4).activeSelf(), !opened);
        EXPECT_EQ(LevelSelection::focusedLevel, opened ? 4 : 3);
        // The badge only shows what the map draws; the tap proves whether the level really starts.
        click(centreOf(level(4).gameObject()));
        EXPECT_EQ(requested("GamePlay"), opened);
        prefs().deleteAll();
    }
}

TEST_F(LevelButtonsTest, KeysMoveAlongTheListWhichFollowsAndEnterStarts) {
    progress(1, 30);
    // The list opens on level 12, though all 30 are open.
    prefs().setInt("HLLevelRank_", 12);
    load();
    float x0 = contentX();
    // Finds the focused level in the report, or 0 when none has the focus, which is no level's
    // number.
    auto focusedLevel = [&] {
        nlohmann::json report = levelMapReport();
        for (const auto& e : report["levels"])
            if (e["focused"].get<bool>()) return e["level"].get<int>();
        return 0;
    };
    EXPECT_EQ(focusedLevel(), 12) << "focus starts where the list opens";
    EXPECT_NEAR(contentX(), x0, 0.5f);
    // Six steps from 12 reach 18, and the 17 steps left below come back to 1. The content moves
    // left, to a smaller x, as later levels come into view.
    for (int i = 0; i < 6; ++i) key(Key::Right);
    EXPECT_EQ(focusedLevel(), 18);
    float x = levelX(18), w = 1280;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, w) << "the list follows the focus";
    EXPECT_LT(contentX(), x0);
    for (int i = 0; i < 17; ++i) key(Key::Left);
    EXPECT_EQ(focusedLevel(), 1);
    EXPECT_GT(levelX(1), 0);
    key(Key::Enter);
    EXPECT_TRUE(requested("LevelReview"));
    EXPECT_EQ(stored("SelectedLevel"), 1);
}

TEST_F(LevelButtonsTest, KeysReachALockedLevelsVideoOnTheFarSideOfTheList) {
    progress(2, 19);
    prefs().setInt("HLCheckpointLevelRank", 3);
    load();
    // The list opens on level 3, so 17 steps reach level 20, the first locked one. Down then goes
    // from the level to its video button.
    for (int i = 0; i < 17; ++i) key(Key::Right);
    key(Key::Down);
    engine::GameObject* focus = PanelKeys::topmost(world)->focused();
    ASSERT_EQ(focus, &videoButton(20));
    float x = centreOf(*focus).x;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 1280);
    key(Key::Enter);
    EXPECT_EQ(videoRequests, 1);
    EXPECT_EQ(ServiceBridge::requestNumber, 20);
}

TEST_F(LevelButtonsTest, EscapeAndTheBackButtonGoToTheMainMenu) {
    progress(2, 3);
    load();
    key(Key::Escape);
    EXPECT_TRUE(requested("MainMenu"));
    progress(2, 3);
    load();
    // Stopped after loading, so that the check below sees the back button start the clock again.
    world.time().timeScale = 0;
    click(centreOf(map().backButton->gameObject()));
    EXPECT_TRUE(requested("MainMenu"));
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(LevelButtonsTest, DraggingAndTheWheelScrollWithoutPressing) {
    for (engine::Platform platform : {engine::Platform::Desktop, engine::Platform::Phone}) {
        SCOPED_TRACE(int(platform));
        world.setPlatform(platform);
        progress(1, 30);
        load();
        float x0 = contentX();
        // The drag begins on a level and runs 500 pixels to the left, so a press taken for a tap
        // would leave the map.
        Vec2 from = centreOf(level(3).gameObject()), to = from - Vec2(500, 0);
        if (platform == engine::Platform::Phone) {
            input().beginTouch(1, from);
            world.step();
            // Ten moves of 50 pixels, one in each step, so that the list sees a drag and not a
            // single jump.
            for (int i = 1; i <= 10; ++i) {
                input().moveTouch(1, from + (to - from) * (float(i) / 10));
                world.step();
            }
            input().endTouch(1, to);
            world.step();
        } else {
            drag(from, to);
        }
        // Lets the list come to rest before its place is read and a level is pressed.
        run(0.5);
        EXPECT_TRUE(requested("LevelSelection")) << "a drag is no tap";
        EXPECT_LT(contentX(), x0 - 300);

        if (platform == engine::Platform::Desktop) {
            float x1 = contentX();
            input().scroll(2);
            world.step();
            EXPECT_LT(contentX(), x1 - 100) << "away shows the later levels";
        }
        // Taken after the scrolling, since the level has moved with the list.
        Vec2 at = centreOf(level(6).gameObject());
        if (platform == engine::Platform::Phone) {
            input().beginTouch(2, at);
            world.step();
            input().endTouch(2, at);
            world.step();
        } else {
            click(at);
        }
        EXPECT_TRUE(requested("LevelReview"));
        EXPECT_EQ(stored("SelectedLevel"), 6);
        prefs().deleteAll();
    }
}

TEST_F(LevelButtonsTest, ReportTellsEachLevelsStateBadgeAndTheAlert) {
    progress(1, 4);
    // First place on level 1 must read as gold and third on level 2 as bronze; level 4 stays open
    // without a place.
    rank(1, 1, 1);
    rank(1, 2, 3);
    prefs().setInt("PlaySmashAndCrash", 0);
    GUIEvents::_smashNCrashToUnlock = 2;
    load();
    run(1.2);
    nlohmann::json m = levelMapReport();
    EXPECT_EQ(m["heading"], "Select Racing Mode Level");
    EXPECT_EQ(m["alert"], "All Modes Unlocked. ");
    const nlohmann::json& levels = m["levels"];
    ASSERT_EQ(levels.size(), 30u);
    struct Row {
        int level;
        const char* state;
        const char* badge;
    };
    for (const Row& row : {Row{1, "open", "gold"}, Row{2, "open", "bronze"},
                           Row{4, "open", "open"}, Row{5, "locked", "none"}}) {
        // The report lists the levels in order from 1, so level 4 is entry 3.
        const nlohmann::json& e = levels[size_t(row.level - 1)];
        EXPECT_EQ(e["state"], row.state) << row.level;
        EXPECT_EQ(e["badge"], row.badge) << row.level;
        EXPECT_EQ(e["enabled"], false) << "the alert is up";
    }
}

}  // namespace
}  // namespace bendway
