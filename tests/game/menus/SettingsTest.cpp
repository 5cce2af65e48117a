// The settings screen on its real scene: every row stored and applied at
// once, walked by keys, the name and flag, the progress reset behind its
// confirmation, and the settings read back after a restart on the same data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/core/Json.h"
#include "engine/core/Report.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/art/Flags.h"
#include "game/menus/PanelKeys.h"
#include "game/menus/SettingsPanel.h"
#include "game/race/GamePlay.h"
#include "game/scenes/FlagPicker.h"
#include "game/scenes/SettingsScene.h"
#include "game/state/GameSettings.h"
#include "game/state/PrefKeys.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/game/menus/MenuInput.h"

namespace bendway {
namespace {

using namespace engine;
namespace sc = scenes;

// The screen in a world of its own; `store` keeps the values, else a fresh memory.
struct Screen {
    World world;

    explicit Screen(std::unique_ptr<PrefStore> store = nullptr) {
        if (store) world.setPrefs(std::move(store));
        registerScenes(world.scenes());
    }
    // A failed ASSERT returns from open() alone, not from the test that called it, so the lines
    // after the call still run.
    void open() {
        ASSERT_TRUE(world.scenes().loadNow("Settings"));
        world.step();
    }
    PrefStore& prefs() { return world.prefs(); }
    // Looked up on each call instead of kept, because the panel goes away with its scene; call it
    // only while the settings screen is loaded.
    SettingsPanel& panel() { return *world.findObjectOfType<SettingsPanel>(); }
    GameObject& object(const std::string& name) {
        GameObject* g = world.find(name);
        EXPECT_TRUE(g) << name;
        return *g;
    }
    // Each press takes two steps, so the screen has updated before the next one, and three presses
    // run six steps.
    void click(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) menutest::clickOn(world, object(name));
    }
    void key(Key k) { menutest::tapKey(world, k); }
    // Empty both when no panel takes keys and when the topmost one has no usable button.
    std::string focused() {
        PanelKeys* keys = PanelKeys::topmost(world);
        GameObject* g = keys ? keys->focused() : nullptr;
        return g ? g->name() : "";
    }
    // The value the screen shows beside a label.
    std::string shown(const std::string& label) {
        // A row without a value text gives an empty string without failing; only an unknown label
        // is recorded as a failure.
        for (const SettingsPanel::Row& row : panel().rows)
            if (row.label == label) return row.value ? row.value->text() : "";
        ADD_FAILURE() << "no row " << label;
        return "";
    }
    std::string scene() { return world.scenes().activeScene(); }
    // Filled anew on each call, so a Json taken before a click keeps the earlier state and has to
    // be fetched again to see the change.
    Json report() {
        Json r = Json::object();
        world.report().fill(r);
        return r["settings"];
    }
};

// One press case. The sound and the display are compared whole, so a button that also changed some
// other volume or window value would fail its row.
struct RowCase {
    const char* button;
    int presses;
    const char* label;
    const char* shows;
    const char* key;
    int stored;
    Audio::Volumes sound;     // what the sound plays at afterwards
    DisplaySettings display;  // what the windowed loop applies afterwards
};

// A window with the defaults around it: vsync on and a cap of 60 frames. The cases that change
// either of these spell the value out instead.
DisplaySettings window(int w, int h, bool fullscreen = false) {
    return {{w, h, fullscreen}, true, 60};
}

class SettingsRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(SettingsRow, APressStoresTheValueShowsItAndAppliesIt) {
    const RowCase& c = GetParam();
    Screen s;
    s.open();
    s.click(c.button, c.presses);
    // No row stores -99, so a key that was never written cannot pass for a stored value. This
    // matters for EffectsVolumeUp, whose expected 100 is also the starting volume.
    EXPECT_EQ(s.prefs().getInt(c.key, -99), c.stored);
    EXPECT_EQ(s.shown(c.label), c.shows);
    EXPECT_EQ(s.world.audio().volumes(), c.sound);
    EXPECT_EQ(storedDisplay(s.prefs()), c.display);
    EXPECT_EQ(s.scene(), "Settings");
}

// What storedDisplay gives when no display value has been changed; the sound, steering and level
// map rows expect it untouched.
const DisplaySettings DEFAULT_DISPLAY = window(1280, 720);

// Volumes start at 100 and move by 10: three presses give 70, and eleven stop at 0 instead of
// going below. Window sizes go from 1280 x 720 to 1600 x 900, and the third press wraps round to
// 1024 x 768. Frame caps go from 60 to 120, then to OFF, stored as 0, then to 30. Sound effects
// are stored as 2 for off and 0 for on, not as a plain 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsRow,
    ::testing::Values(
        RowCase{"MasterVolumeDown",
                3,
                "MASTER VOLUME",
                "70%",
                "MasterVolume",
                70,
                {.master = 0.7f},
                DEFAULT_DISPLAY},
        RowCase{"MusicVolumeDown",
                11,
                "MUSIC VOLUME",
                "0%",
                "MusicVolume",
                0,
                {.music = 0},
                DEFAULT_DISPLAY},
        RowCase{"EffectsVolumeUp",
                1,
                "EFFECTS VOLUME",
                "100%",
                "EffectsVolume",
                100,
                {},
                DEFAULT_DISPLAY},
        RowCase{"EffectsButton",
                1,
                "SOUND EFFECTS",
                "OFF",
                "Option4",
                2,
                {.effects = 0},
                DEFAULT_DISPLAY},
        RowCase{"EffectsButton", 2, "SOUND EFFECTS", "ON", "Option4", 0, {}, DEFAULT_DISPLAY},
        RowCase{
            "MuteButton", 1, "MUTE ALL", "ON", "SoundMuted", 1, {.muted = true}, DEFAULT_DISPLAY},
        RowCase{"DisplayButton",
                1,
                "WINDOW",
                "FULLSCREEN",
                "Fullscreen",
                1,
                {},
                window(1280, 720, true)},
        RowCase{"WindowSizeButton",
                1,
                "WINDOW SIZE",
                "1600 x 900",
                "WindowWidth",
                1600,
                {},
                window(1600, 900)},
        RowCase{"WindowSizeButton",
                3,
                "WINDOW SIZE",
                "1024 x 768",
                "WindowHeight",
                768,
                {},
                window(1024, 768)},
        RowCase{"VsyncButton", 1, "VSYNC", "OFF", "Vsync", 0, {}, {{1280, 720, false}, false, 60}},
        RowCase{"FrameCapButton",
                1,
                "FRAME CAP",
                "120",
                "FrameCap",
                120,
                {},
                {{1280, 720, false}, true, 120}},
        RowCase{"FrameCapButton",
                2,
                "FRAME CAP",
                "OFF",
                "FrameCap",
                0,
                {},
                {{1280, 720, false}, true, 0}},
        RowCase{"FrameCapButton",
                3,
                "FRAME CAP",
                "30",
                "FrameCap",
                30,
                {},
                {{1280, 720, false}, true, 30}},
        RowCase{"SteeringButton",
                1,
                "PHONE STEERING",
                "BUTTONS",
                "ControlsType",
                0,
                {},
                DEFAULT_DISPLAY},
        RowCase{
            "LevelMapButton", 1, "LEVEL MAP", "CAROUSEL", "LevelMapForm", 1, {}, DEFAULT_DISPLAY}));

TEST(Settings, ValuesSetElsewhereShowAsStoredAndStepFromThere) {
    Screen s;
    s.prefs().setInt(keys::MASTER_VOLUME, 45);   // between two steps
    s.prefs().setInt(keys::WINDOW_WIDTH, 1100);  // a window dragged to its own size
    s.prefs().setInt(keys::WINDOW_HEIGHT, 650);
    s.prefs().setInt(keys::FRAME_CAP, 75);       // no cap the screen offers
    s.open();
    EXPECT_EQ(s.shown("MASTER VOLUME"), "45%");
    EXPECT_EQ(s.shown("WINDOW SIZE"), "1100 x 650");
    EXPECT_EQ(s.shown("FRAME CAP"), "60") << "read as the default cap";
    s.click("MasterVolumeUp");
    // 45 goes to 60, back onto the multiples of ten, and not to 55.
    EXPECT_EQ(s.prefs().getInt(keys::MASTER_VOLUME), 60);
    s.click("WindowSizeButton");
    // 1024 is narrower than the 1100 stored, yet the size has more pixels, 786,432 against
    // 715,000. Width alone therefore does not decide which size comes next.
    EXPECT_EQ(s.shown("WINDOW SIZE"), "1024 x 768") << "the next larger listed size";
    s.click("FrameCapButton");
    // The press steps from the 60 that was shown, not from the stored 75.
    EXPECT_EQ(s.shown("FRAME CAP"), "120");
    // The windowed loop stores what F11 or a drag of the border did.
    s.prefs().setInt(keys::FULLSCREEN, 1);
    // One step is enough for the open screen to pick up a value written straight to the store; it
    // need not be loaded again.
    s.world.step();
    EXPECT_EQ(s.shown("WINDOW"), "FULLSCREEN");
}

TEST(Settings, KeysWalkTheScreenAndEscapeLeavesForTheMainMenu) {
    Screen s;
    s.open();
    // Each step starts from the focus the one before it left, so the order of the table matters.
    // Enter keeps the focus where it is. Down from a volume's Up button stays on the Up side, and
    // Right from the window size crosses to the other column, which is then walked upwards.
    struct Step {
        Key key;
        const char* focus;
        const char* label;  // a row whose value the step changes, or null
        const char* shows;
    } walk[] = {
        {Key::Enter, "MasterVolumeDown", "MASTER VOLUME", "90%"},
        {Key::Right, "MasterVolumeUp", nullptr, nullptr},
        {Key::Enter, "MasterVolumeUp", "MASTER VOLUME", "100%"},
        {Key::Down, "MusicVolumeUp", nullptr, nullptr},
        {Key::Down, "EffectsVolumeUp", nullptr, nullptr},
        {Key::Down, "EffectsButton", nullptr, nullptr},
        {Key::Enter, "EffectsButton", "SOUND EFFECTS", "OFF"},
        {Key::Down, "MuteButton", nullptr, nullptr},
        {Key::Down, "DisplayButton", nullptr, nullptr},
        {Key::Down, "WindowSizeButton", nullptr, nullptr},
        {Key::Enter, "WindowSizeButton", "WINDOW SIZE", "1600 x 900"},
        {Key::Right, sc::RESET_PROGRESS_BUTTON, nullptr, nullptr},
        {Key::Up, sc::SETTINGS_CONTROLS_BUTTON, nullptr, nullptr},
        {Key::Up, "LevelMapButton", nullptr, nullptr},
        {Key::Enter, "LevelMapButton", "LEVEL MAP", "CAROUSEL"},
        {Key::Up, "SteeringButton", nullptr, nullptr},
        {Key::Up, sc::FLAG_BUTTON, nullptr, nullptr},
        {Key::Up, sc::SETTINGS_NAME_BUTTON, nullptr, nullptr},
    };
    // Checked before any key, because the first step presses Enter on whatever has the focus,
    // taking the volume from 100% to 90%.
    EXPECT_EQ(s.focused(), "MasterVolumeDown");
    int row = 0;
    for (const Step& step : walk) {
        s.key(step.key);
        EXPECT_EQ(s.focused(), step.focus) << "step " << row;
        if (step.label) {
            EXPECT_EQ(s.shown(step.label), step.shows) << "step " << row;
        }
        ++row;
    }
    // Left by the one Enter on EffectsButton during the walk, so keys store a value just as clicks
    // do.
    EXPECT_EQ(s.prefs().getInt(keys::OPTION4), keys::EFFECTS_OFF);
    s.key(Key::Escape);
    // The tap has already run two steps; this one more comes before the active scene is read.
    s.world.step();
    EXPECT_EQ(s.scene(), "MainMenu");
}

TEST(Settings, ControlsOpenOverTheScreenAndBackReturnsToIt) {
    Screen s;
    s.open();
    s.click(sc::SETTINGS_CONTROLS_BUTTON);
    // The reference is used again after the page closes, which works because closing hides the
    // page and does not destroy it.
    GameObject& page = s.object(sc::SETTINGS_CONTROLS);
    EXPECT_TRUE(page.activeInHierarchy());
    // The page takes the keys while it is up: Escape closes it, not the screen.
    EXPECT_NE(s.focused(), sc::SETTINGS_CONTROLS_BUTTON);
    s.key(Key::Escape);
    s.world.step();
    EXPECT_FALSE(page.activeInHierarchy());
    // The same key leaves the screen when no page is open, so the scene has to be checked as well
    // as the page.
    EXPECT_EQ(s.scene(), "Settings");
    // And the screen has its keys back.
    s.key(Key::Escape);
    s.world.step();
    EXPECT_EQ(s.scene(), "MainMenu");
}

TEST(Settings, NameAndFlagAreStoredAsChosen) {
    Screen s;
    // Stored before open(), so that the field has a name to show when the screen is built.
    s.prefs().setString(keys::PLAYER_NAME, "Ada");
    s.open();
    EXPECT_EQ(s.panel().nameField->text(), "Ada");
    s.click(sc::SETTINGS_NAME_BUTTON);
    ScriptedInput& in = *s.world.input().scripted();
    // One Backspace for each letter of "Ada"; any letter left over would end up in front of the
    // typed name.
    for (int i = 0; i < 3; ++i) s.key(Key::Backspace);
    in.type("Zoe");
    // The typed text reaches the field only when the world steps.
    s.world.step();
    EXPECT_EQ(s.prefs().getString(keys::PLAYER_NAME), "Zoe") << "stored as typed";
    for (int i = 0; i < 3; ++i) s.key(Key::Backspace);
    // An emptied field is stored as "You", not as an empty string, so the stored name and the text
    // in the field differ here.
    EXPECT_EQ(s.prefs().getString(keys::PLAYER_NAME), "You") << "nothing typed";
    // Both names were checked before this Enter, so storing them does not depend on confirming the
    // entry.
    s.key(Key::Enter);

    s.click(sc::FLAG_BUTTON);
    // Flags are numbered from 1 in the button names and in the store, while flagCountry counts
    // from 0, hence 7 here and 6 below.
    s.click("Flag7");
    EXPECT_EQ(s.prefs().getInt(keys::SELECTED_FLAG), 7);
    Json rows = s.report()["rows"];
    // Stops the test if the row holds no string, because the next line dereferences it.
    ASSERT_TRUE(rows["FLAG"].string());
    EXPECT_EQ(*rows["FLAG"].string(), art::flagCountry(6));
    EXPECT_EQ(*rows["NAME"].string(), "") << "the field shows no name for \"You\"";
}

TEST(Settings, ResetAsksFirstAndKeepsTheSettings) {
    Screen s;
    PrefStore& p = s.prefs();
    // Coins, ranks and times are the progress to be erased. The removed ads, the name and the flag
    // are stored beside them and have to survive.
    p.setInt(keys::TOTAL_COINS, 5000);
    p.setInt("LevelRank_2", 1);
    p.setInt(keys::FIRST_TIME_FLAG, 1);
    p.setFloat("BestTime_3", 81.5f);
    p.setInt(keys::ADS_REMOVED, 1);
    p.setString(keys::PLAYER_NAME, "Ada");
    p.setInt(keys::SELECTED_FLAG, 4);
    s.open();
    // Both settings are moved off their defaults, to 90 and 120. If the reset erased them, they
    // would read as 100 and 60 and the checks at the end would fail.
    s.click("MasterVolumeDown");
    s.click("FrameCapButton");

    s.click(sc::RESET_PROGRESS_BUTTON);
    Json confirm = s.report()["confirmation"];
    ASSERT_TRUE(confirm.isObject());
    EXPECT_EQ(*confirm["title"].string(), "ERASE ALL PROGRESS?");
    EXPECT_EQ(s.focused(), sc::RESET_NO_BUTTON) << "Enter at once keeps the progress";
    s.click(sc::RESET_NO_BUTTON);
    EXPECT_EQ(p.getInt(keys::TOTAL_COINS), 5000);
    // Once the question is answered the report has no title for it, which shows that the
    // confirmation has closed and not merely that the coins were kept.
    EXPECT_TRUE(s.report()["confirmation"].find("title") == nullptr);
    // Asked a second time, because the first NO closed the question and Escape has to be tried on
    // an open one.
    s.click(sc::RESET_PROGRESS_BUTTON);
    s.key(Key::Escape);
    EXPECT_EQ(p.getInt(keys::TOTAL_COINS), 5000) << "Escape is NO";
    EXPECT_EQ(s.scene(), "Settings");

    s.click(sc::RESET_PROGRESS_BUTTON);
    s.click(sc::RESET_YES_BUTTON);
    s.world.step();
    EXPECT_EQ(s.scene(), "MainMenu");
    // The keys have to be gone, not set to zero, so their presence is tested and not their value.
    EXPECT_FALSE(p.hasKey(keys::TOTAL_COINS));
    EXPECT_FALSE(p.hasKey("BestTime_3"));
    // The main menu sets the levels up again, as after --delete-prefs.
    EXPECT_EQ(p.getInt("LevelRank_2", 99), -1);
    // The fallback of 99 tells a rank that was written from one that is missing. Level 2 had rank
    // 1 before, so its -1 was written after the reset.
    EXPECT_EQ(p.getInt("LevelRank_1", 99), 0);
    EXPECT_EQ(p.getInt(keys::MASTER_VOLUME), 90);
    EXPECT_EQ(p.getInt(keys::FRAME_CAP), 120);
    EXPECT_EQ(p.getInt(keys::ADS_REMOVED), 1);
    EXPECT_EQ(p.getString(keys::PLAYER_NAME), "Ada");
    EXPECT_EQ(p.getInt(keys::SELECTED_FLAG), 4);
    // The sound in use has to match the kept setting too: 90 in the store is 0.9 here.
    EXPECT_FLOAT_EQ(s.world.audio().volumes().master, 0.9f);
}

TEST(Settings, SurviveARestartOnTheSameData) {
    // Declared before both worlds, so it is destroyed after them and the directory outlasts
    // whatever they do with it.
    test::TempDir dir;
    // The same options serve both runs; the shared data directory is the only link between them.
    Options run;
    run.headless = true;
    run.dataDir = dir.path().string();
    // Presses from the defaults: two steps down give a master volume of 80%, five give 50% for the
    // music, two window presses reach 1920 x 1080 and three cap presses go through 120 and OFF to
    // 30.
    struct Press {
        const char* button;
        int times;
    } presses[] = {{"MasterVolumeDown", 2}, {"MusicVolumeDown", 5}, {"EffectsButton", 1},
                   {"MuteButton", 1},       {"DisplayButton", 1},   {"WindowSizeButton", 2},
                   {"VsyncButton", 1},      {"FrameCapButton", 3},  {"SteeringButton", 1},
                   {"LevelMapButton", 1}};
    {
        // Lives in a block of its own, so the first world is gone before the second one starts on
        // the same directory.
        Screen s;
        // Comes before open(), so that the screen is built on the store of this run and the
        // presses are written there.
        setUpProgress(s.world, run);
        s.open();
        for (const Press& p : presses) s.click(p.button, p.times);
        s.click(sc::FLAG_BUTTON);
        s.click("Flag9");
    }
    // The next run, started as the binary starts one.
    World again;
    // Set up before the scene loads, as in the first run, so the rows are built from the stored
    // values.
    setUpProgress(again, run);
    registerScenes(again.scenes());
    ASSERT_TRUE(again.scenes().loadNow("Settings"));
    again.step();
    Json r = Json::object();
    again.report().fill(r);
    struct Shown {
        const char* label;
        const char* value;
    } expected[] = {
        {"MASTER VOLUME", "80%"},       {"MUSIC VOLUME", "50%"},  {"EFFECTS VOLUME", "100%"},
        {"SOUND EFFECTS", "OFF"},       {"MUTE ALL", "ON"},       {"WINDOW", "FULLSCREEN"},
        {"WINDOW SIZE", "1920 x 1080"}, {"VSYNC", "OFF"},         {"FRAME CAP", "30"},
        {"PHONE STEERING", "BUTTONS"},  {"LEVEL MAP", "CAROUSEL"}};
    Json& rows = r["settings"]["rows"];
    for (const Shown& e : expected) {
        // find gives null for a missing label, so a lost row is reported by its name and not
        // dereferenced.
        const Json* value = rows.find(e.label);
        ASSERT_TRUE(value && value->string()) << e.label;
        EXPECT_EQ(*value->string(), e.value) << e.label;
    }
    // Applied: the sound at once, the window and pacing as the windowed loop reads them.
    Audio::Volumes sound{.master = 0.8f, .music = 0.5f, .effects = 0, .muted = true};
    // The effects play at 0 although their volume row still shows 100%, because switching them off
    // leaves the chosen volume alone. Muting likewise is a flag of its own and keeps the 0.8 and
    // 0.5.
    EXPECT_EQ(again.audio().volumes(), sound);
    // Size, fullscreen, vsync and cap come from separate keys, so this comparison shows that they
    // all survived together.
    EXPECT_EQ(storedDisplay(again.prefs()), (DisplaySettings{{1920, 1080, true}, false, 30}));
    EXPECT_TRUE(keys::carouselForm(again.prefs()));
    EXPECT_EQ(again.prefs().getInt(keys::SELECTED_FLAG), 9);
    // The next race steers with the buttons chosen.
    ASSERT_TRUE(again.scenes().loadNow("GamePlay"));
    again.step();
    // The agent is a static pointer, so it is checked before the next line reads through it.
    ASSERT_TRUE(GamePlay::agent);
    // The steering row's BUTTONS, stored as 0, is Touch in the race.
    EXPECT_EQ(GamePlay::agent->control_type, CONTROLS_TYPE::Touch);
}

}  // namespace
}  // namespace bendway
