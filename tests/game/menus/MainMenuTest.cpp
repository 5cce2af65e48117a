// The main menu on its real scene: first-run set-up and developer switches,
// mode locks from the racing progress, the three announcements, the mode
// buttons' stored keys and scenes, the bubble, the name field and quitting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/GUIEvents.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PanelKeys.h"
#include "game/scenes/MainMenuScene.h"
#include "tests/game/menus/MenuInput.h"

namespace bendway {
namespace {

using namespace engine;
namespace sc = scenes;

// The menu in a world of its own, set up before it opens.
struct Menu {
    World world;
    std::vector<std::string> built;  // scenes the menu asked for

    // The platform is set before the menu is built, because the developer unlock acts on the
    // desktop and not on the phone.
    explicit Menu(Platform platform = Platform::Desktop) { world.setPlatform(platform); }

    // Call it once, after the store is filled: the first-run set-up, the locks and the
    // announcements are worked out as the menu opens.
    void open(const sc::MenuSwitches& switches = {}) {
        registerScenes(world.scenes(), switches);
        // The next screens stand in as empty scenes: the menu's part ends at the request.
        for (const char* name : {"LevelSelection", "GamePlay"})
            world.scenes().add(name, [this, name](World&) { built.push_back(name); });
        // A failed assertion returns from open() only; the test that called it goes on.
        ASSERT_TRUE(world.scenes().loadNow("MainMenu"));
        world.step();
    }
    // Comes back to the menu in the same world, so the store and the static state carry over as
    // they do between visits. load() only asks for the scene, and the two steps let the change
    // happen and the new menu run.
    void reopen() {
        world.scenes().load("MainMenu");
        world.step();
        world.step();
    }
    PrefStore& prefs() { return world.prefs(); }
    // Looked up at each call, because reopen() builds the menu anew and a reference kept from
    // before would point at the old one.
    GUIEvents& events() { return *world.findObjectOfType<GUIEvents>(); }
    GameObject& object(const char* name) {
        GameObject* g = world.find(name);
        EXPECT_TRUE(g) << name;
        return *g;
    }
    bool locked(const char* button) {
        // A button with no "Lock" child counts as open, and so does one whose lock is hidden.
        Transform* lock = object(button).transform().find("Lock");
        return lock && lock->gameObject().activeInHierarchy();
    }
    RectTransform& bubble() { return *events().levelLockAlert; }
    bool bubbleUp() {
        // The bubble goes away by shrinking, so one that is active at scale 0 counts as gone.
        return bubble().gameObject().activeInHierarchy() && bubble().transform().localScale().x > 0;
    }
    std::string bubbleText() {
        Transform* label = bubble().transform().find("Text");
        return label->gameObject().getComponent<Text>()->text();
    }
    ScriptedInput& in() { return *world.input().scripted(); }
    void click(const char* name) { menutest::clickOn(world, object(name)); }
    void key(Key k) { menutest::tapKey(world, k); }
    void seconds(float s) {
        // Cut to whole steps, not rounded: 2 seconds are 120 steps.
        for (int i = 0; i < int(s * 60); ++i) world.step();
    }
    // Racing levels 2 to 1 + open are open, the rest locked; set-up done.
    void racingProgress(int open) {
        // Tells the menu that the set-up is done; without it the opening would lock the levels
        // again and undo the ranks written here.
        prefs().setInt("FirstTimeFlag", 1);
        // With 5 open, levels 2 to 6 get 0 and levels 7 to 30 get -1. Level 1 is not written and
        // does not count.
        for (int n = 2; n <= 30; ++n)
            prefs().setInt("LevelRank_" + std::to_string(n), n <= 1 + open ? 0 : -1);
    }
};

// These three are locked and unlocked together, by the same count of racing levels.
const char* const SPECIAL_MODES[] = {sc::POLICE_CRASH_BUTTON, sc::SMASH_N_CRASH_BUTTON,
                                     sc::SHOOTING_BUTTON};

// Values are read with a fallback of 99, which the set-up never stores here, so a missing key
// cannot pass for a stored 0.
TEST(MainMenu, FirstRunLocksTheLevelsOnceAndLeavesLaterProgressAlone) {
    Menu m;
    m.open();
    struct Stored {
        const char* key;
        int value;
    };
    for (Stored k : {Stored{"LevelRank_1", 0}, Stored{"LevelRank_2", -1},
                     Stored{"LevelRank_30", -1}, Stored{"HPLevelRank1", 0},
                     Stored{"HPLevelRank30", -1}, Stored{"SCLevelRank1", 0},
                     Stored{"SCLevelRank17", -1}, Stored{"FirstTimeFlag", 1},
                     Stored{"oneTimeFlag", 1}, Stored{"PlaySmashAndCrash", 0},
                     Stored{"PlayPoliceCrash", 0}})
        EXPECT_EQ(m.prefs().getInt(k.key, 99), k.value) << k.key;
    // Reading the value would not tell a missing key from a stored 0; the type does.
    EXPECT_EQ(m.prefs().typeOf("CheckpointLevelRank1"), PrefStore::Type::None)
        << "knock-out levels read as open";
    EXPECT_EQ(m.prefs().typeOf("VehicleStatus1"), PrefStore::Type::None);

    // A won race and the level map's own alert survive the next visit.
    m.prefs().setInt("LevelRank_1", 1);
    // Level 2 was locked by the first visit. If the set-up ran again, this 0 would be back at -1.
    m.prefs().setInt("LevelRank_2", 0);
    m.prefs().setInt("PlaySmashAndCrash", -1);
    m.reopen();
    EXPECT_EQ(m.prefs().getInt("LevelRank_1"), 1);
    EXPECT_EQ(m.prefs().getInt("LevelRank_2"), 0);
    EXPECT_EQ(m.prefs().getInt("LevelRank_3"), -1);
    EXPECT_EQ(m.prefs().getInt("PlaySmashAndCrash"), -1);
    // The menu's own field holds 1 while the store keeps the map's -1, so the two need not agree
    // after a visit.
    EXPECT_EQ(m.events().pref_PlaySmashAndCrash, 1);
}

// Several rows use the same switch with a different key; each gets its own menu, so one row checks
// one key.
TEST(MainMenu, DeveloperSwitches) {
    struct Case {
        const char* name;
        sc::MenuSwitches switches;
        const char* key;
        int expected;  // -9: not stored
    };
    const Case cases[] = {
        {"delete", {.deletePrefs = true}, "TotalCoins", -9},
        {"delete, then the set-up again", {.deletePrefs = true}, "LevelRank_5", -1},
        {"no switch", {}, "LevelRank_5", 2},
        {"cars", {.unlockAllCars = true}, "VehicleStatus1", 1},
        {"cars", {.unlockAllCars = true}, "VehicleStatus8", 1},
        {"cars", {.unlockAllCars = true}, "VehicleStatus9", -9},
        {"levels", {.unlockAllLevels = true}, "LevelRank_29", 0},
        {"levels", {.unlockAllLevels = true}, "LevelRank_5", 0},
        {"levels", {.unlockAllLevels = true}, "CheckpointLevelRank29", 0},
        {"levels", {.unlockAllLevels = true}, "HPLevelRank2", 0},
        {"levels", {.unlockAllLevels = true}, "SCLevelRank29", 0},
        {"levels but the last", {.unlockAllLevels = true}, "LevelRank_30", -1},
        {"levels but the last", {.unlockAllLevels = true}, "CheckpointLevelRank30", -9},
    };
    for (const Case& c : cases) {
        Menu m;
        // Serves as a trace of the old store: it is gone only if the delete switch wiped it.
        m.prefs().setInt("TotalCoins", 70);
        m.racingProgress(0);
        // Must follow racingProgress(), which stores -1 for this level. The 2 then tells three
        // results apart: kept with no switch, 0 after the levels' unlock, and -1 when the wipe
        // makes the set-up run again.
        m.prefs().setInt("LevelRank_5", 2);
        m.open(c.switches);
        // The fallback equals the table's mark for a key that is not stored, so one comparison
        // serves both kinds of row.
        EXPECT_EQ(m.prefs().getInt(c.key, -9), c.expected) << c.name << ": " << c.key;
    }
}

// The bubble counts what is left of five: 3 open levels leave 2, and 4 leave 1, with "Level" in
// the singular. A stored state of 1 opens the modes with no progress at all, and the developer
// unlock does so on the desktop while the phone stays locked.
TEST(MainMenu, SpecialModesOpenWithFiveRacingLevelsBeyondTheFirst) {
    struct Case {
        int openLevels;
        int storedState;  // "PlaySmashAndCrash"
        bool unlockLevels;
        Platform platform;
        const char* bubble;  // over a locked mode; empty when the modes are open
    };
    const char* five = "Complete 5 more Racing Mode \nLevels To Unlock ";
    const Case cases[] = {
        {0, 0, false, Platform::Desktop, five},
        {3, -1, false, Platform::Desktop, "Complete 2 more Racing Mode \nLevels To Unlock "},
        {4, 0, false, Platform::Desktop, "Complete 1 more Racing Mode \nLevel To Unlock "},
        {5, 0, false, Platform::Desktop, ""},
        {29, -1, false, Platform::Desktop, ""},
        {0, 1, false, Platform::Desktop, ""},
        {0, 0, true, Platform::Desktop, ""},
        {0, 0, true, Platform::Phone, five},
    };
    for (const Case& c : cases) {
        Menu m(c.platform);
        m.racingProgress(c.openLevels);
        // Marks the other part of the set-up as done too, so the state stored on the next line is
        // the one the menu meets.
        m.prefs().setInt("oneTimeFlag", 1);
        m.prefs().setInt("PlaySmashAndCrash", c.storedState);
        m.prefs().setInt("PlayShootingMode", 1);  // the unlock picture was seen
        m.open({.unlockLevels = c.unlockLevels});
        std::string label = std::to_string(c.openLevels) + " open, stored " +
                            std::to_string(c.storedState);
        // An empty bubble text in the table stands for open modes.
        bool locked = *c.bubble != 0;
        for (const char* mode : SPECIAL_MODES) EXPECT_EQ(m.locked(mode), locked) << label << mode;
        // The thresholds are static and shared with the level map; what is left is worked out
        // without counting them down.
        EXPECT_EQ(GUIEvents::_smashNCrashToUnlock, 5);
        EXPECT_EQ(GUIEvents::_policeCrashToUnlock, 5);
        // One click checks both sides: a locked mode puts up the bubble and asks for no scene, an
        // open one goes to the level map.
        m.click(sc::POLICE_CRASH_BUTTON);
        if (locked) {
            EXPECT_TRUE(m.bubbleUp()) << label;
            EXPECT_EQ(m.bubbleText(), c.bubble) << label;
            EXPECT_TRUE(m.built.empty()) << label;
        } else {
            EXPECT_EQ(m.built, std::vector<std::string>{"LevelSelection"}) << label;
        }
    }
}

// With five levels open, the first visit shows the unlock picture, the next marks smash and crash,
// the one after it the police chase, and the fourth announces nothing. Each step is stored, so a
// later visit takes up where the last one ended.
TEST(MainMenu, UnlockIsAnnouncedOneStepPerVisit) {
    Menu m;
    m.racingProgress(5);
    m.open();
    EXPECT_TRUE(m.events().unlockPictureShown());
    EXPECT_EQ(m.prefs().getInt("PlayShootingMode"), 1);
    EXPECT_EQ(m.prefs().getInt("PlaySmashAndCrash"), 0);
    // The picture takes the keys over the menu until it is closed.
    m.key(Key::Enter);
    EXPECT_FALSE(m.events().unlockPictureShown());
    EXPECT_TRUE(m.built.empty());
    // The picture does not count as an announcement in this flag; only the two later steps raise
    // it.
    EXPECT_EQ(GUIEvents::isAlertActived, 0);

    struct Visit {
        int smash, police, alert;
    };
    // The second and third rows hold the same stored states and differ only in the alert, which is
    // up only on the visit that stores a new state.
    for (Visit v : {Visit{1, 0, 1}, Visit{1, 1, 1}, Visit{1, 1, 0}}) {
        m.reopen();
        EXPECT_FALSE(m.events().unlockPictureShown());
        EXPECT_EQ(m.prefs().getInt("PlaySmashAndCrash"), v.smash);
        EXPECT_EQ(m.prefs().getInt("PlayPoliceCrash"), v.police);
        EXPECT_EQ(GUIEvents::isAlertActived, v.alert);
    }
    // Once announced, the count is no longer made.
    m.racingProgress(0);
    m.reopen();
    EXPECT_FALSE(m.locked(sc::SHOOTING_BUTTON));
}

TEST(MainMenu, ModeButtonsStoreTheModeAndLoadTheirScene) {
    struct Case {
        const char* button;
        int gameType;
        const char* scene;
    };
    for (Case c : {Case{sc::RALLY_BUTTON, 1, "LevelSelection"},
                   Case{sc::KNOCK_OUT_BUTTON, 2, "LevelSelection"},
                   Case{sc::POLICE_CRASH_BUTTON, 3, "LevelSelection"},
                   Case{sc::SMASH_N_CRASH_BUTTON, 4, "LevelSelection"},
                   Case{sc::SHOOTING_BUTTON, 5, "GamePlay"}}) {
        Menu m;
        m.racingProgress(5);
        // The unlock picture counts as seen; otherwise it would lie over the menu and take the
        // click.
        m.prefs().setInt("PlayShootingMode", 1);
        // Modes 1 to 4 must leave this 7 for the level map, while the shooting mode, which has no
        // list, sets it to 1.
        m.prefs().setInt("SelectedLevel", 7);
        m.open();
        m.click(c.button);
        EXPECT_EQ(m.prefs().getInt("GameType"), c.gameType) << c.button;
        EXPECT_EQ(m.built, std::vector<std::string>{c.scene}) << c.button;
        EXPECT_EQ(m.world.scenes().activeScene(), c.scene);
        EXPECT_EQ(m.prefs().getInt("SelectedLevel"), c.gameType == 5 ? 1 : 7) << c.button;
        if (c.gameType == 5) {
            EXPECT_EQ(LevelSelection::levelName, "ShootingMode");
        }
    }
    {
        Menu help;
        help.open();
        help.click(sc::HELP_MENU_BUTTON);
        EXPECT_EQ(help.world.scenes().activeScene(), "Help");
    }

    // On a phone a tap does it.
    Menu phone(Platform::Phone);
    // A first run is enough here, since the knock-out mode is not behind a lock.
    phone.open();
    auto c = phone.object(sc::KNOCK_OUT_BUTTON).getComponent<RectTransform>()->worldCorners();
    Vec2 centre((c[0] + c[2]) * 0.5f);
    phone.in().beginTouch(1, centre);
    phone.world.step();
    phone.in().endTouch(1, centre);
    phone.world.step();
    EXPECT_EQ(phone.prefs().getInt("GameType"), 2);
    EXPECT_EQ(phone.built, std::vector<std::string>{"LevelSelection"});
}

TEST(MainMenu, SettingsOpenByMouseAndByKeys) {
    struct Case {
        const char* way;
        std::function<void(Menu&)> press;
    } cases[] = {
        {"mouse", [](Menu& m) { m.click(sc::SETTINGS_BUTTON); }},
        {"keys", [](Menu& m) {
             // The second Up goes on from the name to the settings button, which Enter then
             // presses.
             m.key(Key::Up);  // from the first mode to the name
             m.key(Key::Up);
             m.key(Key::Enter);
         }},
    };
    for (const Case& c : cases) {
        Menu m;
        m.open();
        c.press(m);
        // One step more, so that a scene change asked for by the last press has taken place.
        m.world.step();
        EXPECT_EQ(m.world.scenes().activeScene(), "Settings") << c.way;
    }
}

// A first run leaves the special modes locked, so their buttons put up a bubble. inProgress holds
// the number of the mode it belongs to, 0 when there is none.
TEST(MainMenu, BubbleStaysForItsModeMovesForAnotherAndShrinksAfterThreeSeconds) {
    Menu m;
    m.open();
    m.click(sc::DRIFT_BUTTON);
    EXPECT_EQ(m.bubbleText(), "Stay tuned... Drift Mode \nCooming Soon !");
    EXPECT_EQ(m.events().inProgress, 3);
    // Another mode takes the bubble over at once, without waiting for the first one to shrink.
    m.click(sc::POLICE_CRASH_BUTTON);
    EXPECT_EQ(m.events().inProgress, 2);
    m.seconds(2);
    m.click(sc::POLICE_CRASH_BUTTON);  // the same bubble: its timer runs on
    // 2 + 1.6 seconds is past the three the bubble lasts. Had the second click started the time
    // anew, only 1.6 would have gone by and the bubble would still be up.
    m.seconds(1.6f);
    EXPECT_FALSE(m.bubbleUp());
    EXPECT_EQ(m.events().inProgress, 0);

    m.click(sc::SHOOTING_BUTTON);
    Vec2 over = m.object(sc::SHOOTING_BUTTON).getComponent<RectTransform>()->anchoredPosition();
    float height = m.object(sc::SHOOTING_BUTTON).getComponent<RectTransform>()->sizeDelta().y;
    // The bubble is placed from the button's own rectangle: 90 to the left, and 40 higher than the
    // button's height above its position.
    EXPECT_EQ(m.bubble().anchoredPosition(), Vec2(over.x - 90, over.y + height + 40));
    m.seconds(1);
    EXPECT_TRUE(m.bubbleUp());
    EXPECT_EQ(m.events().inProgress, 5);
    EXPECT_TRUE(m.built.empty()) << "a bubble loads nothing";
}

// "You" stands for no name: it is stored when the field is left empty, and a stored "You" shows as
// an empty field. A real name is shown and stays when nothing is typed.
TEST(MainMenu, NameFieldFillsFromTheStoreAndEveryModeStoresIt) {
    struct Case {
        const char* stored;
        const char* shown;
        const char* typed;
        const char* kept;
        // Most rows press the first mode; the last one names another, to show that storing the
        // name is not tied to one button.
        const char* mode = sc::RALLY_BUTTON;
    };
    for (Case c : {Case{"", "", "", "You"}, Case{"You", "", "", "You"},
                   Case{"Ana", "Ana", "", "Ana"}, Case{"", "", "Zoe", "Zoe"},
                   Case{"", "", "Kim", "Kim", sc::KNOCK_OUT_BUTTON}}) {
        Menu m;
        m.prefs().setString("PlayerName", c.stored);
        m.open();
        InputField& field = *m.events().playerNameField;
        EXPECT_EQ(field.text(), c.shown) << c.stored;
        if (*c.typed) {
            // Keyboard only: up from the first mode to the name, Enter, type, Enter.
            m.key(Key::Up);
            // Has to hold before going on, as Enter on any other control would press that instead
            // of opening the field.
            ASSERT_EQ(PanelKeys::topmost(m.world)->focused()->name(), sc::NAME_BUTTON);
            m.key(Key::Enter);
            ASSERT_TRUE(field.isFocused());
            m.in().type(c.typed);
            // The typed text is input like a key press and reaches the field during a step.
            m.world.step();
            m.key(Key::Escape);  // typed, not the panel's: no quit
            m.key(Key::Enter);
            EXPECT_FALSE(field.isFocused());
            EXPECT_FALSE(m.world.quitRequested());
            // After typing, the panel has its keys back and the focus is where it was.
            EXPECT_EQ(PanelKeys::topmost(m.world)->focused()->name(), sc::NAME_BUTTON);
        }
        m.click(c.mode);
        EXPECT_EQ(m.prefs().getString("PlayerName"), c.kept) << c.stored << c.typed << c.mode;
    }
}

// Both ways only prepare the input; the quit itself falls within runSteps(), whose result shows
// that the run ended in fewer than three steps and not at its limit of 600.
TEST(MainMenu, EscapeOrQuitEndsAHeadlessRun) {
    for (bool byKey : {true, false}) {
        Menu m;
        m.open();
        if (byKey) {
            m.in().pressKey(Key::Escape);
        } else {
            auto c = m.object(sc::QUIT_BUTTON).getComponent<RectTransform>()->worldCorners();
            Vec3 centre = (c[0] + c[2]) * 0.5f;
            m.in().moveMouse({centre.x, centre.y});
            m.in().pressMouse();
            m.world.step();
            // No step follows here, unlike in click(): the release is handled by the first step of
            // runSteps().
            m.in().releaseMouse();
        }
        EXPECT_LT(runSteps(m.world, 600), 3) << byKey;
        EXPECT_TRUE(m.world.quitRequested());
    }
}

TEST(MainMenu, ShowsTheShootingBestAndSlidesTheTitleToTheMiddle) {
    Menu m;
    m.prefs().setInt("ShootingBestScore", 4321);
    m.open();
    Text& best = *m.object(sc::SHOOTING_BUTTON)
                      .transform()
                      .find("Line")
                      ->gameObject()
                      .getComponent<Text>();
    EXPECT_EQ(best.text(), "Best: 4321");
    // The title the menu slides (the flag picker has a "Title" of its own).
    Transform& title = m.object("MainMenuCanvas").getComponent<MainMenu>()->title->transform();
    // Read right after opening, while the title is still to the left of its goal.
    EXPECT_LT(title.position().x, 400);
    // 216 steps, by which time the slide has ended. The menu's world keeps its own screen size, so
    // the middle is at 512 here and not at 640 as in the level map's tests.
    m.seconds(3.6f);
    EXPECT_NEAR(title.position().x, 512, 1);
}

}  // namespace
}  // namespace bendway
