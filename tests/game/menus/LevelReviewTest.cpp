// The level review on its real scene: the field of 16 drivers around the
// stored flag and name, the level shown, the start and back buttons by
// pointer, keys, pad and touch, and the flag button with its selector.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "app/Scenes.h"
#include "engine/core/Report.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/ButtonResponderFlag.h"
#include "game/menus/GUIEvents.h"
#include "game/menus/LevelReview.h"
#include "game/scenes/FlagPicker.h"
#include "game/scenes/LevelReviewScene.h"
#include "game/state/Monitor.h"
#include "game/state/PrefKeys.h"

namespace bendway {
namespace {

using engine::GameObject;
using engine::Key;
using engine::PadButton;
using engine::Platform;
using engine::Vec2;

// Runs the level review in a world of its own for every case, so that no stored key passes from
// one to the next. A test fills the store, calls open(), presses something through the scripted
// mouse, touch, keys or pad, and then reads the rows, the store or the active scene. The store
// must be filled before open(), because the screen takes the flag, name and level from it as it
// wakes. The row helpers turn textures back into flag numbers, which lets the shown field be
// compared with the roster indexes that Monitor reads back.
struct Review {
    engine::World world;
    int64_t finger = 0;

    explicit Review(Platform platform = Platform::Desktop)
        : world(engine::WorldOptions{.platform = platform}) {}

    // Opens the screen on what the store holds then; the other screens are
    // stand-ins that leave the request to be read.
    void open() {
        // The real scenes come first and the empty ones are added after them under three of the
        // same names, so that a press ends at the scene change and no race or menu starts.
        registerScenes(world.scenes());
        for (const char* name : {"GamePlay", "LevelSelection", "MainMenu"})
            world.scenes().add(name, [](engine::World&) {});
        world.scenes().loadNow("LevelReview");
        steps(2);
    }
    // The alert state is static and outlives the world; left at 1 by one test, it would make the
    // flag button inert in the next.
    ~Review() { GUIEvents::isAlertActived = 0; }

    engine::PrefStore& prefs() { return world.prefs(); }
    engine::ScriptedInput& in() { return *world.input().scripted(); }
    LevelReview& review() { return *LevelReview::agent; }
    ButtonResponderFlag& flagButton() { return *ButtonResponderFlag::agent; }
    // Shown or not.
    GameObject& object(const std::string& name) {
        // Goes through all the world's objects, so that hidden ones such as the closed flag
        // selector are found too.
        for (auto& o : world.objects())
            if (o->name() == name) return *o;
        // Throws instead of returning nothing, so a wrong name ends the test at once with the name
        // in the message.
        throw std::runtime_error("no object " + name);
    }
    std::string scene() { return world.scenes().activeScene(); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    Vec2 centreOf(GameObject& o) {
        // Corners 0 and 2 lie on a diagonal, so half their sum is the centre.
        auto c = o.getComponent<engine::RectTransform>()->worldCorners();
        return Vec2((c[0] + c[2]) * 0.5f);
    }
    // Press and release need a step between them to be seen as two events. The three steps after
    // the release give a scene change or the selector time to take effect.
    void click(GameObject& o) {
        in().moveMouse(centreOf(o));
        in().pressMouse();
        world.step();
        in().releaseMouse();
        steps(3);
    }
    void tap(GameObject& o) {
        Vec2 at = centreOf(o);
        // A new finger number for each tap keeps it apart from earlier touches. The finger lifts
        // where it landed, so the touch is not a drag.
        in().beginTouch(++finger, at);
        world.step();
        in().endTouch(finger, at);
        steps(2);
    }
    void key(Key k) {
        in().pressKey(k);
        world.step();
        in().releaseKey(k);
        world.step();
    }
    void pad(PadButton b) {
        // Connected at the first press rather than in open(), so the other ways of input are
        // tested with no pad present.
        in().connectGamepad();
        in().pressPadButton(b);
        world.step();
        in().releasePadButton(b);
        world.step();
    }

    // The flag number a row shows, 0 for none.
    int rowFlag(int row) {
        // A disabled picture gives 0 and a texture that is not among the flags gives -1, so
        // neither can pass for a flag. Flags count from 1: flagImages[5] is flag 6.
        engine::RawImage* image = review().rwFlags[size_t(row)].get();
        if (!image->enabled()) return 0;
        auto& flags = review().flagImages;
        auto it = std::find(flags.begin(), flags.end(), image->texture());
        return it == flags.end() ? -1 : int(it - flags.begin()) + 1;
    }
    std::string rowName(int row) { return review().playerNameLabels[size_t(row)]->text(); }
    int storedFlag() { return prefs().getInt(keys::SELECTED_FLAG); }

    // The rows show the stored rivals in stored order with their roster
    // flags, every one different and none the player's.
    void expectFieldAround(int playerFlag) {
        // Read back from the store at the time of the call, so after a new flag is picked the rows
        // are compared with the new field.
        std::vector<int> rivals = Monitor::getSelectedPlayersIndexes();
        std::set<int> flags;
        for (int r = 0; r < Monitor::RIVALS; ++r) {
            int x = rivals[size_t(r)];
            EXPECT_EQ(rowName(r), Monitor::playerNames[size_t(x)]) << "row " << r;
            // The roster goes round the flags: index 0 has flag 1, and so has index FLAGS. Two
            // drivers can therefore share a flag, and a field must not hold both.
            EXPECT_EQ(rowFlag(r), x % Monitor::FLAGS + 1) << "row " << r;
            EXPECT_NE(rowFlag(r), playerFlag) << "row " << r;
            flags.insert(rowFlag(r));
        }
        // The set drops duplicates, so it reaches the number of rivals only if every flag differs;
        // the checks per row cannot see this.
        EXPECT_EQ(flags.size(), size_t(Monitor::RIVALS));
        EXPECT_EQ(rowFlag(LevelReview::PLAYER_ROW), playerFlag);
    }
};

// An empty name is shown as "You", and a stored flag is kept as it is, at both ends of the range
// too. With no keys at all the screen comes up with flag 2 and stores it.
TEST(LevelReview, FieldShowsThePlayerAndFifteenRivalsWithoutThePlayersFlag) {
    struct Case {
        std::optional<int> flag;
        std::optional<std::string> name;
        int shownFlag;
        std::string shownName;
    };
    for (const Case& c : {Case{1, "Ana", 1, "Ana"}, Case{16, "", 16, "You"},
                          Case{7, "You", 7, "You"},
                          // The flag button stores the first flag as the screen wakes.
                          Case{std::nullopt, std::nullopt, 2, "You"}}) {
        Review f;
        // A key that is not stored is a case of its own, different from a stored 0 or an empty
        // name.
        if (c.flag) f.prefs().setInt(keys::SELECTED_FLAG, *c.flag);
        if (c.name) f.prefs().setString(keys::PLAYER_NAME, *c.name);
        f.open();
        SCOPED_TRACE("flag " + std::to_string(c.shownFlag) + " name " + c.shownName);
        EXPECT_EQ(f.storedFlag(), c.shownFlag);
        EXPECT_EQ(f.rowName(LevelReview::PLAYER_ROW), c.shownName);
        f.expectFieldAround(c.shownFlag);
        engine::Color strip = f.review().imgStrips[LevelReview::PLAYER_ROW]->color();
        EXPECT_EQ(strip, LevelReview::PLAYER_ROW_COLOR);
        EXPECT_NE(f.review().imgStrips[0]->color(), LevelReview::PLAYER_ROW_COLOR);
    }
}

// Levels below 1 show as 1 and those above 30 as 30: -4 becomes 1 and 31 becomes 30. With no key
// the screen shows level 1.
TEST(LevelReview, ShowsTheChosenLevelKeptInRange) {
    struct Case {
        std::optional<int> stored;
        int shown;
    };
    for (Case c : {Case{3, 3}, Case{30, 30}, Case{0, 1}, Case{-4, 1}, Case{31, 30},
                   Case{std::nullopt, 1}}) {
        Review f;
        if (c.stored) f.prefs().setInt(keys::SELECTED_LEVEL, *c.stored);
        f.open();
        EXPECT_EQ(f.review().levelNameLabel->text(), "Level " + std::to_string(c.shown));
        // Pictures count from 0 and levels from 1, so level 30 shows levelImages[29].
        EXPECT_EQ(f.review().rwLevelDisplay->texture(), f.review().levelImages[size_t(c.shown - 1)])
            << "level " << c.shown;
        EXPECT_FALSE(f.review().loading->activeSelf());
    }
}

// Each way gets its own screen and leads to one of two scenes. The focus begins on the start
// button, which is why Enter alone starts the race.
TEST(LevelReview, StartAndBackWorkByEveryInput) {
    struct Case {
        const char* way;
        Platform platform;
        std::function<void(Review&)> press;
        const char* scene;
    };
    const Case cases[] = {
        {"start by mouse", Platform::Desktop,
         [](Review& f) { f.click(f.object(scenes::START_BUTTON)); }, "GamePlay"},
        {"start by Enter", Platform::Desktop, [](Review& f) { f.key(Key::Enter); }, "GamePlay"},
        {"start by pad A", Platform::Desktop, [](Review& f) { f.pad(PadButton::A); }, "GamePlay"},
        {"start by touch", Platform::Phone,
         [](Review& f) { f.tap(f.object(scenes::START_BUTTON)); }, "GamePlay"},
        {"back by mouse", Platform::Desktop,
         [](Review& f) { f.click(f.object(scenes::BACK_BUTTON)); }, "LevelSelection"},
        {"back by arrows and Enter", Platform::Desktop,
         [](Review& f) {
             // Moves the focus from the start button to the back button, so the Enter that follows
             // goes back.
             f.key(Key::Left);
             f.key(Key::Enter);
         },
         "LevelSelection"},
        {"back by Escape", Platform::Desktop, [](Review& f) { f.key(Key::Escape); },
         "LevelSelection"},
        {"back by pad B", Platform::Desktop, [](Review& f) { f.pad(PadButton::B); },
         "LevelSelection"},
        {"back by touch", Platform::Phone,
         [](Review& f) { f.tap(f.object(scenes::BACK_BUTTON)); }, "LevelSelection"},
    };
    for (const Case& c : cases) {
        Review f(c.platform);
        f.prefs().setInt(keys::SELECTED_LEVEL, 6);
        f.open();
        // Taken after open(), when the field on the screen is already stored. Equality after the
        // press shows that leaving the screen does not draw new rivals.
        std::string rivals = f.prefs().getString(keys::SELECTED_PLAYER_NAME_INDEXES);
        c.press(f);
        EXPECT_EQ(f.scene(), c.scene) << c.way;
        EXPECT_EQ(f.prefs().getInt(keys::SELECTED_LEVEL), 6) << c.way;
        EXPECT_EQ(f.prefs().getString(keys::SELECTED_PLAYER_NAME_INDEXES), rivals)
            << c.way << ": the race meets the field the screen showed";
    }
}

TEST(LevelReview, FlagSelectorByKeysPicksAFlagAndRedrawsTheField) {
    Review f;
    f.prefs().setInt(keys::SELECTED_FLAG, 1);
    f.open();
    // Taken while the selector is still hidden; the reference stays good as the panel is only
    // shown and hidden.
    GameObject& selector = f.object(scenes::FLAG_SELECTOR);
    f.key(Key::Up);  // from the start button to the flag button
    f.key(Key::Enter);
    ASSERT_EQ(f.scene(), "LevelReview");
    ASSERT_TRUE(f.flagButton().selectorShown());

    // With the selector closed, Escape leaves for the level map. Here it must be used up by the
    // selector and not reach the screen behind it.
    f.key(Key::Escape);
    EXPECT_FALSE(f.flagButton().selectorShown());
    EXPECT_EQ(f.scene(), "LevelReview") << "the Escape that closes the selector stays on it";

    // Opens the selector again with no arrow key before it, which shows that closing gave the
    // focus back to the flag button.
    f.key(Key::Enter);
    ASSERT_TRUE(f.flagButton().selectorShown());
    // The focus begins at the stored flag 1. Right adds one and Down adds a row of four, which
    // ends at 6.
    f.key(Key::Right);
    f.key(Key::Down);  // flag 1 -> 2 -> 6
    f.key(Key::Enter);
    EXPECT_EQ(f.storedFlag(), 6);
    EXPECT_FALSE(selector.activeSelf());
    EXPECT_EQ(f.scene(), "LevelReview") << "the Enter that picks does not start the race";
    // The button's picture is flag 6, at index 5.
    EXPECT_EQ(f.object(scenes::FLAG_BUTTON).getComponent<engine::RawImage>()->texture(),
              f.review().flagImages[5]);
    // A rival who carried flag 6 while the player had flag 1 has to be gone from the field now.
    f.expectFieldAround(6);

    f.key(Key::Enter);  // the focus stays on the flag button
    EXPECT_TRUE(f.flagButton().selectorShown());
    // Pad B means back on this screen, but an open selector takes it first, as it does Escape.
    f.pad(PadButton::B);
    EXPECT_FALSE(f.flagButton().selectorShown());
}

TEST(LevelReview, FlagSelectorByPointerAndTouch) {
    for (Platform platform : {Platform::Desktop, Platform::Phone}) {
        Review f(platform);
        f.prefs().setInt(keys::SELECTED_FLAG, 4);
        f.open();
        // One sequence of presses serves both devices: a finger on the phone, the mouse on the
        // desktop.
        auto press = [&](GameObject& o) {
            if (platform == Platform::Phone)
                f.tap(o);
            else
                f.click(o);
        };
        GameObject& button = f.object(scenes::FLAG_BUTTON);
        if (platform == Platform::Desktop) {
            press(button);
            EXPECT_TRUE(f.flagButton().selectorShown());
            press(button);  // the shade over the button closes the selector
            EXPECT_FALSE(f.flagButton().selectorShown());
        }
        press(button);
        ASSERT_TRUE(f.flagButton().selectorShown());
        // The selector's cells are named after their flag number, counted from 1, so this one
        // stores 9 and shows flagImages[8].
        press(f.object("Flag9"));
        EXPECT_EQ(f.storedFlag(), 9);
        EXPECT_FALSE(f.flagButton().selectorShown());
        EXPECT_EQ(button.getComponent<engine::RawImage>()->texture(), f.review().flagImages[8]);
        f.expectFieldAround(9);
        EXPECT_EQ(f.scene(), "LevelReview");
    }
}

TEST(LevelReview, FlagButtonIsInertAfterAPressDuringAnUnlockAnnouncement) {
    Review f;
    f.prefs().setInt(keys::SELECTED_FLAG, 3);
    f.open();
    GameObject& button = f.object(scenes::FLAG_BUTTON);
    // Set after open(), so the screen comes up normally and only the press meets the announcement.
    GUIEvents::isAlertActived = 1;
    f.click(button);
    EXPECT_FALSE(f.flagButton().selectorShown());
    GUIEvents::isAlertActived = 0;
    // The announcement is over, but the press made during it has switched the button off for as
    // long as this screen lives.
    f.click(button);
    EXPECT_FALSE(f.flagButton().selectorShown()) << "inert until the screen is loaded again";
    EXPECT_EQ(f.storedFlag(), 3);
}

TEST(LevelReview, ReportTellsWhatTheScreenShows) {
    Review f;
    f.prefs().setInt(keys::SELECTED_LEVEL, 12);
    f.prefs().setInt(keys::SELECTED_FLAG, 5);
    f.prefs().setString(keys::PLAYER_NAME, "Ana");
    f.open();
    // Opens the selector so that the report has something other than false to tell in
    // "selectorOpen".
    f.click(f.object(scenes::FLAG_BUTTON));
    engine::Json out = engine::Json::object();
    f.world.report().fill(out);
    const engine::Json* review = out.find("levelReview");
    // Has to stop the test when missing, as every line below reads through this pointer.
    ASSERT_TRUE(review);
    EXPECT_EQ(review->find("level")->number(), 12);
    EXPECT_EQ(*review->find("title")->string(), "Level 12");
    const engine::Json* flag = review->find("selectedFlag");
    EXPECT_EQ(flag->find("flag")->number(), 5);
    EXPECT_EQ(*flag->find("country")->string(), "Brazil");
    EXPECT_EQ(flag->find("selectorOpen")->dump(), "true");
    EXPECT_EQ(review->find("rows")->size(), size_t(LevelReview::ROWS));
    // The rows are searched as one text, so this proves that each rival is reported but not in
    // which row.
    std::string rows = review->find("rows")->dump();
    for (int x : Monitor::getSelectedPlayersIndexes())
        EXPECT_NE(rows.find(Monitor::playerNames[size_t(x)]), std::string::npos) << x;
    // The quotes make it the whole name, so a longer name with these letters in it does not count.
    EXPECT_NE(rows.find("\"Ana\""), std::string::npos);
    // Start, back and flag. The selector is open here, yet its cells are not counted.
    EXPECT_EQ(review->find("buttons")->size(), 3u);
    EXPECT_NE(review->find("buttons")->dump().find(scenes::FLAG_BUTTON), std::string::npos);
    EXPECT_EQ(review->find("loading")->dump(), "false");
}

}  // namespace
}  // namespace bendway
