// The controls page as the player works it (the real "Controls" scene, keys,
// pad and pointer scripted): rebinding with conflicts shown and settled by
// swap or cancel, restore defaults, the dead zone, sensitivity and rumble
// steps, and the stored controls reaching the input and surviving a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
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
#include "engine/ui/UiSystem.h"
#include "game/controls/ControlsMenu.h"
#include "game/controls/RaceControls.h"
#include "game/scenes/ControlsPage.h"
#include "game/state/PrefKeys.h"
#include "tests/game/menus/MenuInput.h"

namespace bendway {
namespace {

using engine::Key;
using engine::PadButton;
namespace s = scenes;

// Loads the Controls scene into a world of its own and works it through scripted input. The
// helpers step the world themselves, so a test can read the page right after a press.
struct ControlsPage {
    engine::World world;
    ControlsMenu* menu = nullptr;

    // The store goes in before the scene is loaded, so the page comes up with the stored controls.
    // MainMenu is an empty scene: the tests only need its name to become the active one. The step
    // after loading lets the page start before the menu is looked up.
    explicit ControlsPage(std::unique_ptr<engine::PrefStore> store = nullptr) {
        if (store) world.setPrefs(std::move(store));
        registerScenes(world.scenes());
        world.scenes().add("MainMenu", [](engine::World&) {});
        world.ui().setScreenSize(1280, 720);
        world.scenes().loadNow("Controls");
        world.step();
        menu = world.findObjectOfType<ControlsMenu>();
    }

    engine::ScriptedInput& in() { return *world.input().scripted(); }
    void key(Key k) { menutest::tapKey(world, k); }
    // Down for one step and up for one step, so that a later press of the same button is a new
    // press and not a held one.
    void pad(PadButton b) {
        in().connectGamepad();
        in().pressPadButton(b);
        world.step();
        in().releasePadButton(b);
        world.step();
    }
    engine::GameObject& object(const std::string& path) {
        engine::Transform* t = world.find(s::CONTROLS_PAGE)->transform().find(path);
        EXPECT_TRUE(t) << path;
        return t->gameObject();
    }
    void click(const std::string& path) { menutest::clickOn(world, object(path)); }
    // Clicks the row's face, which opens the prompt for that action. The next key or pad button
    // then goes to the prompt.
    void choose(const char* action) { click(std::string(s::CONTROLS_ROW) + action + "/Face"); }

    // actionNamed returns a pointer into the actions() table, so the distance from its start is
    // the index. The menu's rows must stand in the same order for row() to read the right one.
    size_t indexOf(const char* action) {
        return size_t(controls::actionNamed(action) - controls::actions().data());
    }
    // The action's row as shown: "KEY / PAD".
    std::string row(const char* action) {
        const ControlsMenu::Row& r = menu->rows[indexOf(action)];
        return r.key->text() + " / " + r.padButton->text();
    }
    // The text while shown, else empty.
    static std::string shown(const engine::Ref<engine::Text>& t) {
        // Asks about the whole hierarchy, because a text can be active itself while the panel
        // above it is closed.
        return t && t->gameObject().activeInHierarchy() ? t->text() : "";
    }
    // The tests search this text for pairs such as "prompt": "...", so the space after the colon
    // is part of what they match.
    std::string report() {
        engine::Json r = engine::Json::object();
        world.report().fill(r);
        return r.dump();
    }
};

struct RebindCase {
    const char* what;
    const char* action;
    // A function rather than a key, so that one table holds both keyboard and pad cases.
    std::function<void(ControlsPage&)> press;
    const char* conflict;  // shown, or none
    const char* settle;    // the conflict's button pressed, or none
    const char* other;     // the action it was asked about, or the one left alone
    const char* actionRow;
    const char* otherRow;
};

// The key or button is fixed when the table is written, and the press happens later, on the page
// built for that case.
const auto KEY = [](Key k) { return [k](ControlsPage& p) { p.key(k); }; };
const auto PAD = [](PadButton b) { return [b](ControlsPage& p) { p.pad(b); }; };

TEST(ControlsPage, RebindingNeverTakesAKeyOrButtonFromAnotherActionUnasked) {
    using namespace controls;
    // A swap trades the two bindings, so neither action ends up empty: THROTTLE takes LEFT SHIFT
    // from NITRO and NITRO gets THROTTLE's UP, while both pad halves stay as they were. Keys and
    // pad buttons are compared apart, so the A key is free for NITRO although FIRE has the pad's
    // A. Pressing the key an action already has is no conflict. Escape and pad Back close the
    // prompt and change nothing.
    const RebindCase cases[] = {
        {"a free key", THROTTLE, KEY(Key::T), nullptr, nullptr, NITRO, "T / RT", "LEFT SHIFT / B"},
        {"its own key", THROTTLE, KEY(Key::Up), nullptr, nullptr, NITRO, "UP / RT",
         "LEFT SHIFT / B"},
        {"a key twice, swapped", THROTTLE, KEY(Key::LeftShift), "LEFT SHIFT is already NITRO",
         s::CONTROLS_SWAP_BUTTON, NITRO, "LEFT SHIFT / RT", "UP / B"},
        {"a key twice, cancelled", THROTTLE, KEY(Key::LeftShift), "LEFT SHIFT is already NITRO",
         s::CONTROLS_CANCEL_BUTTON, NITRO, "UP / RT", "LEFT SHIFT / B"},
        {"a pad button twice, swapped", FIRE, PAD(PadButton::B), "B is already NITRO",
         s::CONTROLS_SWAP_BUTTON, NITRO, "LEFT CTRL / B", "LEFT SHIFT / A"},
        {"a key named as another's pad button", NITRO, KEY(Key::A), nullptr, nullptr, FIRE, "A / B",
         "LEFT CTRL / A"},
        {"a d-pad action's button twice, swapped", STEER_LEFT, PAD(PadButton::Y),
         "Y is already PAINT", s::CONTROLS_SWAP_BUTTON, PAINT, "LEFT / Y", "C / D-PAD LEFT"},
        {"Escape cancels", PAUSE, KEY(Key::Escape), nullptr, nullptr, THROTTLE, "P / START",
         "UP / RT"},
        {"pad Back cancels", PAUSE, PAD(PadButton::Back), nullptr, nullptr, THROTTLE, "P / START",
         "UP / RT"},
    };
    for (const RebindCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page with a new store for each case, so no binding carries over to the next.
        ControlsPage p;
        const std::string before = p.row(c.action);
        p.choose(c.action);
        std::string label = controls::actionNamed(c.action)->label;
        EXPECT_EQ(ControlsPage::shown(p.menu->promptText), "Press a key for " + label);
        EXPECT_NE(p.report().find("\"prompt\": \"Press a key for " + label + "\""),
                  std::string::npos);
        c.press(p);
        // The prompt closes whatever the press led to: a binding, a conflict or a cancel.
        EXPECT_EQ(ControlsPage::shown(p.menu->promptText), "");
        EXPECT_EQ(ControlsPage::shown(p.menu->conflictText), c.conflict ? c.conflict : "");
        if (c.conflict) {
            EXPECT_NE(p.report().find(std::string("\"conflict\": \"") + c.conflict + "\""),
                      std::string::npos);
            // Nothing changes until the player settles it.
            EXPECT_EQ(p.row(c.action), before);
            // settle is read only here, so it may be null in the cases without a conflict.
            p.click(std::string(s::CONTROLS_CONFLICT) + "/Box/" + c.settle);
            EXPECT_EQ(ControlsPage::shown(p.menu->conflictText), "");
        }
        EXPECT_EQ(p.row(c.action), c.actionRow);
        EXPECT_EQ(p.row(c.other), c.otherRow);

        // What is shown is what is stored and what the input has now: one
        // key and one pad button per action, no two alike.
        engine::InputConfig stored = controls::load(p.world.prefs());
        // A set drops repeats, so a size equal to the number of actions proves that no two share a
        // key or button. at(0) throws if an action was left with none.
        std::set<Key> keys;
        std::set<PadButton> pads;
        for (const engine::ActionBinding& a : p.world.input().config().actions) {
            const engine::ActionBinding* s = stored.action(a.name);
            EXPECT_EQ(a.keys, s->keys) << a.name;
            EXPECT_EQ(a.padButtons, s->padButtons) << a.name;
            keys.insert(a.keys.at(0));
            pads.insert(a.padButtons.at(0));
        }
        EXPECT_EQ(keys.size(), controls::actions().size());
        EXPECT_EQ(pads.size(), controls::actions().size());
    }
}

// While the prompt is open it takes the keys that otherwise work the page, so Enter and the arrows
// can be bound like others. Focus stays on the row that opened the prompt.
TEST(ControlsPage, KeysAndPadWorkThePageAndThePromptTakesEnterAndArrows) {
    ControlsPage p;
    p.key(Key::Down);  // from THROTTLE to BRAKE / REVERSE
    p.key(Key::Enter);
    EXPECT_EQ(ControlsPage::shown(p.menu->promptText), "Press a key for BRAKE / REVERSE");
    p.key(Key::Enter);  // bound, not a press of the page's focused row
    EXPECT_EQ(p.row(controls::BRAKE), "ENTER / LT");
    EXPECT_EQ(ControlsPage::shown(p.menu->promptText), "");

    // Focus is still on BRAKE / REVERSE after the binding, so one step down is enough.
    p.pad(PadButton::DpadDown);  // to STEER LEFT
    p.pad(PadButton::A);
    p.key(Key::Up);  // THROTTLE's: asked about, not moving the focus
    EXPECT_EQ(ControlsPage::shown(p.menu->conflictText), "UP is already THROTTLE");
    p.key(Key::Enter);  // the conflict's focus starts on SWAP
    // STEER LEFT had the LEFT key, which THROTTLE gets in exchange for UP.
    EXPECT_EQ(p.row(controls::STEER_LEFT), "UP / D-PAD LEFT");
    EXPECT_EQ(p.row(controls::THROTTLE), "LEFT / RT");

    p.pad(PadButton::B);  // the page's way back
    p.world.step();
    EXPECT_EQ(p.world.scenes().activeScene(), "MainMenu");
}

TEST(ControlsPage, RestoreDefaultsBringsEveryControlBack) {
    ControlsPage p;
    p.choose(controls::THROTTLE);
    p.key(Key::LeftShift);
    p.click(std::string(s::CONTROLS_CONFLICT) + "/Box/" + s::CONTROLS_SWAP_BUTTON);
    p.choose(controls::PAUSE);
    // X belongs to no action by default, so it is bound without a question.
    p.pad(PadButton::X);
    p.click(s::DEAD_ZONE_UP_BUTTON);
    p.click(s::SENSITIVITY_DOWN_BUTTON);
    p.click(s::RUMBLE_BUTTON);
    // Shows that the changes took hold. Without this the checks after the restore could pass on a
    // page that had never left its defaults.
    ASSERT_EQ(p.row(controls::THROTTLE), "LEFT SHIFT / RT");
    ASSERT_EQ(p.row(controls::PAUSE), "P / X");

    p.click(s::CONTROLS_RESTORE_BUTTON);
    EXPECT_EQ(p.row(controls::THROTTLE), "UP / RT");
    EXPECT_EQ(p.row(controls::NITRO), "LEFT SHIFT / B");
    EXPECT_EQ(p.row(controls::PAUSE), "P / START");
    EXPECT_EQ(p.menu->deadZoneText->text(), "20%");
    EXPECT_EQ(p.menu->sensitivityText->text(), "1.0");
    EXPECT_EQ(p.menu->rumbleText->text(), "ON");
    // rfind from position 0 matches only at the start, so this is a test for the prefix. Restoring
    // removes the stored controls instead of writing the defaults over them; other preferences may
    // remain.
    for (const std::string& k : p.world.prefs().writtenKeys())
        EXPECT_NE(k.rfind("Control", 0), 0u) << k << " still stored";
    EXPECT_TRUE(p.world.input().config().rumble);
}

TEST(ControlsPage, DeadZoneSensitivityAndRumbleStepWithinTheirRanges) {
    struct Case {
        const char* button;
        int presses;
        const char* deadZone;
        const char* sensitivity;
        float inputDeadZone, inputSensitivity;
    };
    // Steps start from 20% and 1.0, at 5% and 0.1 a press, and stop at the ends of the range.
    // Twelve presses up would make 80% and stop at 50%, and five down would make -5% and stop at
    // 5%. Nine presses down on sensitivity would make 0.1 and stop at 0.5, and fourteen up would
    // make 2.4 and stop at 2.0.
    const Case cases[] = {
        {s::DEAD_ZONE_UP_BUTTON, 1, "25%", "1.0", 0.25f, 1},
        {s::DEAD_ZONE_DOWN_BUTTON, 3, "5%", "1.0", 0.05f, 1},
        {s::DEAD_ZONE_DOWN_BUTTON, 5, "5%", "1.0", 0.05f, 1},  // no lower than 5%
        {s::DEAD_ZONE_UP_BUTTON, 12, "50%", "1.0", 0.5f, 1},   // nor higher than half
        {s::SENSITIVITY_UP_BUTTON, 3, "20%", "1.3", 0.2f, 1.3f},
        {s::SENSITIVITY_DOWN_BUTTON, 9, "20%", "0.5", 0.2f, 0.5f},
        {s::SENSITIVITY_UP_BUTTON, 14, "20%", "2.0", 0.2f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " x" << c.presses);
        ControlsPage p;
        for (int i = 0; i < c.presses; ++i) p.click(c.button);
        EXPECT_EQ(p.menu->deadZoneText->text(), c.deadZone);
        EXPECT_EQ(p.menu->sensitivityText->text(), c.sensitivity);
        const engine::InputConfig& in = p.world.input().config();
        // Compared with a tolerance because the values are fractions that floats hold only nearly.
        EXPECT_NEAR(in.stickDeadZone, c.inputDeadZone, 1e-5f);
        EXPECT_NEAR(in.axes.at(0).sensitivity, c.inputSensitivity, 1e-5f);
        // The fallback is the default dead zone, so the sensitivity cases hold here even if no
        // dead zone was stored.
        EXPECT_NEAR(p.world.prefs().getFloat(keys::STICK_DEAD_ZONE, 0.2f), c.inputDeadZone, 1e-5f);
    }

    ControlsPage p;
    // A pad must be connected for a rumble to have somewhere to go, otherwise a strength of 0
    // would say nothing about the switch.
    p.in().connectGamepad();
    p.click(s::RUMBLE_BUTTON);
    EXPECT_EQ(p.menu->rumbleText->text(), "OFF");
    p.world.input().rumble(1, 1);
    EXPECT_EQ(p.in().lastRumbleStrength(), 0.0f);
    p.click(s::RUMBLE_BUTTON);
    EXPECT_EQ(p.menu->rumbleText->text(), "ON");
    // A strength other than 1 shows that it is passed on unscaled.
    p.world.input().rumble(0.6f, 1);
    EXPECT_EQ(p.in().lastRumbleStrength(), 0.6f);
}

TEST(ControlsPage, ControlsSurviveARestart) {
    // The process id keeps test runs at the same time apart, and the directory is cleared first in
    // case an earlier run left one with the same id.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bendway-controls-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::string file = (dir / "progress.db").string();
    auto open = [&] {
        std::string problem;
        auto store = engine::PrefStore::openFile(file, &problem);
        EXPECT_EQ(problem, "");
        return store;
    };
    {
        // This page lives in its own block, so it and its store are gone before the file is opened
        // again. What the second page shows can then only have come from the file.
        ControlsPage p(open());
        p.choose(controls::THROTTLE);
        p.key(Key::W);
        p.choose(controls::NITRO);
        // Binds only the pad half: NITRO keeps LEFT SHIFT and its button is shown as RB.
        p.pad(PadButton::RightShoulder);
        p.click(s::DEAD_ZONE_DOWN_BUTTON);
        p.click(s::SENSITIVITY_UP_BUTTON);
        p.click(s::RUMBLE_BUTTON);
    }
    ControlsPage again(open());
    EXPECT_EQ(again.row(controls::THROTTLE), "W / RT");
    EXPECT_EQ(again.row(controls::NITRO), "LEFT SHIFT / RB");
    EXPECT_EQ(again.menu->deadZoneText->text(), "15%");
    EXPECT_EQ(again.menu->sensitivityText->text(), "1.1");
    EXPECT_EQ(again.menu->rumbleText->text(), "OFF");
    std::filesystem::remove_all(dir);
}

// A store left with two actions on one key (or an unknown key) reads as the
// defaults of that kind: no action is left without a key of its own.
TEST(ControlsPage, ADamagedStoreReadsAsTheDefaults) {
    struct Case {
        const char* what;
        const char* key;
        int value;
        const char* throttleRow;
    };
    // Only THROTTLE's entry is stored. LEFT SHIFT and pad B still collide, because NITRO has them
    // by default, and THROTTLE falls back to UP / RT while NITRO keeps its own. The last case
    // shows that a sound value is kept, so the fallback is not simply applied to whatever is
    // stored.
    const Case cases[] = {
        {"two actions on one key", "ControlKey_Throttle", int(Key::LeftShift), "UP / RT"},
        {"no such key", "ControlKey_Throttle", 999, "UP / RT"},
        {"a key kept for Escape", "ControlKey_Throttle", int(Key::Escape), "UP / RT"},
        {"two actions on one button", "ControlPad_Throttle", int(PadButton::B), "UP / RT"},
        {"a good key", "ControlKey_Throttle", int(Key::T), "T / RT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = engine::PrefStore::inMemory();
        store->setInt(c.key, c.value);
        ControlsPage p(std::move(store));
        EXPECT_EQ(p.row(controls::THROTTLE), c.throttleRow);
        EXPECT_EQ(p.row(controls::NITRO), "LEFT SHIFT / B");
    }
}

}  // namespace
}  // namespace bendway
