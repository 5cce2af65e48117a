// The leaderboard scene on the real scenes: the main menu's button opens it
// and BACK leaves it, by mouse, keys and touch; the mode tabs and the level
// arrows choose the board; the rows show place, flag, name and time or score
// with the player's own marked, and an empty board says so. What the player
// sees is read from the scene's "leaderboard" report section.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/core/Json.h"
#include "engine/core/Report.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/LeaderboardScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/services/Leaderboard.h"
#include "game/state/PrefKeys.h"
#include "tests/game/menus/MenuInput.h"

namespace bendway {
namespace {

using namespace engine;

// A world with scripted input, a 1280 by 720 screen and the registered scenes. A test stores its
// prefs first, then calls open(), then acts by click, tap or key and reads the outcome through
// field().
struct Board {
    World world;
    // Counts up before each touch, so the first tap is finger 1 and no two taps on one Board share
    // an id.
    int64_t finger = 0;

    explicit Board(Platform platform = Platform::Desktop)
        : world(WorldOptions{.platform = platform}) {
        // tap() reaches this backend through scripted(), so it must be in place before the first
        // input.
        world.input().setBackend(std::make_unique<ScriptedInput>());
        world.ui().setScreenSize(1280, 720);
        registerScenes(world.scenes());
    }
    // The assertion returns from this helper only: a scene that fails to load is recorded as a
    // failure, but the test goes on after the call.
    void open(const char* scene = "Leaderboard") {
        ASSERT_TRUE(world.scenes().loadNow(scene));
        world.step();
        world.step();
    }
    std::string scene() { return world.scenes().activeScene(); }
    GameObject& object(const char* name) {
        GameObject* o = world.find(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
    void click(const char* name) {
        menutest::clickOn(world, object(name));
        world.step();
    }
    // Touches the middle of the named object. Press and release fall in separate steps so that the
    // UI sees both, and the last step lets a scene change settle. The layout comes first because
    // the corners are read from it.
    void tap(const char* name) {
        world.ui().layout();
        auto c = object(name).getComponent<RectTransform>()->worldCorners();
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        Vec2 at = Vec2((c[0] + c[2]) * 0.5f);
        world.input().scripted()->beginTouch(++finger, at);
        world.step();
        world.input().scripted()->endTouch(finger, at);
        world.step();
        world.step();
    }
    void key(Key k) {
        menutest::tapKey(world, k);
        world.step();
    }
    // Fills a new object from the whole world report and copies one section out of it; a world
    // that reports no leaderboard gives a default Json.
    Json section() {
        Json out = Json::object();
        world.report().fill(out);
        const Json* s = out.find("leaderboard");
        return s ? *s : Json();
    }
    // Turns a field into text that can be compared: a string comes back bare, other values as
    // dumped JSON. So a field holding null reads "null", while one that isn't there reads
    // "missing".
    std::string field(const char* name) {
        Json s = section();
        const Json* f = s.find(name);
        if (!f) return "missing";
        return f->string() ? *f->string() : f->dump();
    }
};

// Builds a row as the report has it. Tests compare dumped text, so names and value types must
// match: place is a string but flag is a number.
Json row(const char* place, int flag, const char* name, const char* value, bool own) {
    Json r = Json::object();
    r["place"] = place;
    r["flag"] = flag;
    r["name"] = name;
    r["value"] = value;
    r["own"] = own;
    return r;
}

// The podium shows the stored bike in its stored paint, and the first of
// each for values out of range.
TEST(LeaderboardScene, ThePodiumShowsTheStoredBike) {
    struct Case {
        int car, paint;
        const char* model;
    };
    // A stored 5 gives "Vehicle5", so the models count from 1; 0, 9 and -2 name no model and fall
    // to "Vehicle1".
    for (const Case& c : {Case{5, 3, "Vehicle5"}, Case{0, 0, "Vehicle1"}, Case{9, 99, "Vehicle1"},
                          Case{-2, -1, "Vehicle1"}}) {
        SCOPED_TRACE(c.car);
        Board f;
        f.world.prefs().setInt(keys::SELECTED_CAR, c.car);
        f.world.prefs().setInt(keys::PLAYER_TEXTURE, c.paint);
        f.open();
        Transform* stand = f.object("Podium").transform().find("Stand");
        ASSERT_TRUE(stand);
        // Exactly one child, so a second model left on the stand would fail here.
        ASSERT_EQ(stand->childCount(), 1);
        EXPECT_EQ(stand->child(0)->gameObject().name(), c.model);
    }
}

TEST(LeaderboardScene, TheMainMenusButtonOpensItAndBackLeavesIt) {
    enum How { Mouse, Escape, Touch };
    for (How how : {Mouse, Escape, Touch}) {
        SCOPED_TRACE(int(how));
        // The platform is given when the world is built, so each way in gets its own Board; only
        // the touch run is a phone.
        Board f(how == Touch ? Platform::Phone : Platform::Desktop);
        f.open("MainMenu");
        if (how == Touch)
            f.tap(scenes::LEADERBOARD_BUTTON);
        else
            f.click(scenes::LEADERBOARD_BUTTON);
        // Stops here if the scene did not open, since the steps below look for the leaderboard's
        // own button.
        ASSERT_EQ(f.scene(), "Leaderboard");
        EXPECT_EQ(f.field("loading"), "false");
        // Puts a frame between the input that opened the scene and the input that leaves it.
        f.world.step();
        switch (how) {
            case Mouse: f.click(scenes::LEADERBOARD_BACK_BUTTON); break;
            case Escape: f.key(Key::Escape); break;
            case Touch: f.tap(scenes::LEADERBOARD_BACK_BUTTON); break;
        }
        EXPECT_EQ(f.scene(), "MainMenu");
    }
}

TEST(LeaderboardScene, RowsShowTheBoardWithThePlayersOwnMarked) {
    Board f;
    PrefStore& prefs = f.world.prefs();
    prefs.setInt(keys::GAME_TYPE, 1);
    prefs.setInt(keys::SELECTED_LEVEL, 3);
    prefs.setString(keys::PLAYER_NAME, "Ada");
    // Board 103 is game type 1 times 100 plus level 3. The entries are a time in hundredths of a
    // second, a name and a flag, and they go in unsorted so that the order of the rows is the
    // board's doing.
    leaderboard::submit(prefs, 103, {9001, "Ada", 3});
    leaderboard::submit(prefs, 103, {7412, "Ada", 3});
    leaderboard::submit(prefs, 103, {8325, "Marco", 1});
    // A damaged flag shows no picture rather than another country's.
    leaderboard::submit(prefs, 103, {10234, "Yuki", 40});
    f.open();
    EXPECT_EQ(f.field("board"), "103");
    EXPECT_EQ(f.field("caption"), "LEVEL 3  BEST TIMES");
    EXPECT_EQ(f.field("valueHeading"), "TIME");
    EXPECT_EQ(f.field("empty"), "null");
    Json want = Json::array();
    // 7412 hundredths are 74.12 seconds, shown as 01:14:12. The lowest time takes place 1, and
    // both of Ada's times keep a row because entries are not merged by name.
    want.push(row("1", 3, "Ada", "01:14:12", true));
    want.push(row("2", 1, "Marco", "01:23:25", false));
    want.push(row("3", 3, "Ada", "01:30:01", true));
    want.push(row("4", 0, "Yuki", "01:42:34", false));
    EXPECT_EQ(f.field("rows"), want.dump());

    // Another name at the keyboard: the rows stay, the marks follow the name.
    prefs.setString(keys::PLAYER_NAME, "Marco");
    // The name changed while the scene was open. Going to board 104 and back to 103 makes the
    // scene show the rows again, now marked for Marco.
    f.click(scenes::LEADERBOARD_NEXT_BUTTON);
    f.click(scenes::LEADERBOARD_PREVIOUS_BUTTON);
    Json marco = Json::array();
    marco.push(row("1", 3, "Ada", "01:14:12", false));
    marco.push(row("2", 1, "Marco", "01:23:25", true));
    marco.push(row("3", 3, "Ada", "01:30:01", false));
    marco.push(row("4", 0, "Yuki", "01:42:34", false));
    EXPECT_EQ(f.field("rows"), marco.dump());
}

// The steps build on one another: each starts from the board the one before it left, so a step put
// in the middle changes what the later ones must expect.
TEST(LeaderboardScene, TabsAndArrowsChooseTheBoard) {
    Board f;
    PrefStore& prefs = f.world.prefs();
    prefs.setInt(keys::GAME_TYPE, 1);
    prefs.setInt(keys::SELECTED_LEVEL, 2);
    leaderboard::submit(prefs, 102, {6000, "Ada", 3});
    leaderboard::submit(prefs, 201, {7000, "Ada", 3});
    leaderboard::submit(prefs, 400, {88, "Ada", 3});
    f.open();
    struct Step {
        const char* press;  // a button's name; "Right" and "Enter" are keys
        int board;
        const char* caption;
        int rows;
        const char* empty;
    };
    const char* noTimes = "No times yet: finish this level to set one.";
    const char* noScores = "No scores yet: play this mode to set one.";
    // A board is the mode times 100 plus the level, or plus 0 for the modes without levels. A tab
    // keeps the level (103 to 203), and the arrows wrap round: previous from 201 gives 230, next
    // from 230 gives 201. The first entry presses nothing and checks the board as opened.
    const Step steps[] = {
        {nullptr, 102, "LEVEL 2  BEST TIMES", 1, nullptr},
        {scenes::LEADERBOARD_NEXT_BUTTON, 103, "LEVEL 3  BEST TIMES", 0, noTimes},
        {scenes::LEADERBOARD_MODE_BUTTONS[1], 203, "LEVEL 3  BEST TIMES", 0, noTimes},
        {scenes::LEADERBOARD_PREVIOUS_BUTTON, 202, "LEVEL 2  BEST TIMES", 0, noTimes},
        {scenes::LEADERBOARD_PREVIOUS_BUTTON, 201, "LEVEL 1  BEST TIMES", 1, nullptr},
        {scenes::LEADERBOARD_PREVIOUS_BUTTON, 230, "LEVEL 30  BEST TIMES", 0, noTimes},
        {scenes::LEADERBOARD_NEXT_BUTTON, 201, "LEVEL 1  BEST TIMES", 1, nullptr},
        {scenes::LEADERBOARD_MODE_BUTTONS[2], 300, "BEST SCORES", 0, noScores},
        {scenes::LEADERBOARD_MODE_BUTTONS[3], 400, "BEST SCORES", 1, nullptr},
        {scenes::LEADERBOARD_MODE_BUTTONS[4], 500, "BEST SCORES", 0, noScores},
        // The lap races come back on the level last chosen.
        {scenes::LEADERBOARD_MODE_BUTTONS[0], 101, "LEVEL 1  BEST TIMES", 0, noTimes},
        // The focus starts on the first tab: right to the second, Enter.
        {"Right", 101, "LEVEL 1  BEST TIMES", 0, noTimes},
        {"Enter", 201, "LEVEL 1  BEST TIMES", 1, nullptr},
    };
    // Found while shown: a hidden object is not found by name.
    Ref<GameObject> next = &f.object(scenes::LEADERBOARD_NEXT_BUTTON);
    Ref<GameObject> previous = &f.object(scenes::LEADERBOARD_PREVIOUS_BUTTON);
    for (const Step& s : steps) {
        std::string press = s.press ? s.press : "";
        SCOPED_TRACE(press);
        if (press == "Right")
            f.key(Key::Right);
        else if (press == "Enter")
            f.key(Key::Enter);
        else if (!press.empty())
            f.click(s.press);
        EXPECT_EQ(f.field("board"), std::to_string(s.board));
        EXPECT_EQ(f.field("caption"), s.caption);
        // The remainder is the level: 230 leaves 30, a time board; 400 leaves 0, a score board.
        EXPECT_EQ(f.field("valueHeading"), s.board % 100 ? "TIME" : "SCORE");
        // The rows belong to the temporary that section() returns, which lives to the end of this
        // statement, so the pointer must not be kept for later lines.
        EXPECT_EQ(f.section().find("rows")->size(), size_t(s.rows));
        EXPECT_EQ(f.field("empty"), s.empty ? s.empty : "null");
        // With no level to choose, the arrows must be hidden, not just without effect.
        bool arrows = s.board % 100 != 0;
        EXPECT_EQ(next->activeInHierarchy(), arrows);
        EXPECT_EQ(previous->activeInHierarchy(), arrows);
    }
}

}  // namespace
}  // namespace bendway
