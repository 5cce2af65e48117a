// Keys on panels: the focus skips buttons that take no press, a panel with
// none usable ignores Enter, and only the topmost shown panel takes keys,
// not in the step it appears.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "game/menus/PanelKeys.h"

namespace bendway {
namespace {

using engine::Key;

// Shows a panel when Escape goes down, before panels read their keys.
struct Opener : engine::Behaviour {
    engine::GameObject* panel = nullptr;
    int executionOrder() const override { return PanelKeys::EXECUTION_ORDER - 1; }
    void Update() override {
        if (world().input().getKeyDown(Key::Escape)) panel->setActive(true);
    }
};

struct Panel {
    PanelKeys* keys = nullptr;
    std::vector<engine::Button*> buttons;
    std::string pressed;
    int backs = 0;
};

struct PanelKeysTest : ::testing::Test {
    engine::World world;

    // A row of three buttons 150 pixels apart on a canvas of the given order.
    Panel& panel(const std::string& name, int sortOrder) {
        Panel& p = panels.emplace_back();
        world.build([&] {
            engine::GameObject& c = world.createObject(name);
            c.addComponent<engine::RectTransform>();
            c.addComponent<engine::Canvas>().setSortOrder(sortOrder);
            for (int i = 0; i < 3; ++i) {
                std::string label = name + std::to_string(i);
                engine::GameObject& g = world.createObject(label, &c.transform());
                auto& rt = g.addComponent<engine::RectTransform>();
                rt.setAnchoredPosition({-150 + 150.0f * float(i), 0});
                g.addComponent<engine::UiImage>();
                auto& b = g.addComponent<engine::Button>();
                b.onClick = [&p, label] { p.pressed = label; };
                p.buttons.push_back(&b);
            }
            auto& keys = c.addComponent<PanelKeys>();
            for (auto* b : p.buttons) keys.add(*b);
            keys.back = [&p] { ++p.backs; };
            p.keys = &keys;
        });
        return p;
    }
    void key(Key k) {
        world.input().scripted()->pressKey(k);
        world.step();
        world.input().scripted()->releaseKey(k);
        world.step();
    }
    std::deque<Panel> panels;
};

TEST_F(PanelKeysTest, FocusSkipsButtonsThatTakeNoPress) {
    Panel& p = panel("Row", 1);
    world.step();
    p.buttons[1]->interactable = false;
    key(Key::Right);
    EXPECT_EQ(p.keys->focused()->name(), "Row2");
    p.buttons[0]->gameObject().setActive(false);
    key(Key::Left);
    EXPECT_EQ(p.keys->focused()->name(), "Row2") << "nothing usable to the left";
    key(Key::Enter);
    EXPECT_EQ(p.pressed, "Row2");
    p.buttons[2]->interactable = false;
    key(Key::Enter);
    key(Key::Right);
    EXPECT_EQ(p.keys->focused(), nullptr);
    EXPECT_EQ(p.pressed, "Row2") << "no press without a usable button";
    key(Key::Escape);
    EXPECT_EQ(p.backs, 1);
}

TEST_F(PanelKeysTest, OnlyTheTopmostPanelTakesKeysAndNotInItsFirstStep) {
    Panel& low = panel("Low", 5);
    Panel& high = panel("High", 9);
    world.step();
    EXPECT_EQ(PanelKeys::topmost(world), high.keys);
    key(Key::Enter);
    EXPECT_EQ(high.pressed, "High0");
    EXPECT_EQ(low.pressed, "");

    // A key that opens a panel (as Escape opens the pause panel) is not also
    // taken by that panel, nor by the one it covers.
    high.keys->gameObject().setActive(false);
    EXPECT_EQ(PanelKeys::topmost(world), low.keys);
    auto& opener = world.createObject("Opener").addComponent<Opener>();
    opener.panel = &high.keys->gameObject();
    key(Key::Escape);
    EXPECT_TRUE(high.keys->isActiveAndEnabled());
    EXPECT_EQ(low.backs + high.backs, 0);
    key(Key::Escape);
    EXPECT_EQ(high.backs, 1);
    EXPECT_EQ(low.backs, 0);
}

}  // namespace
}  // namespace bendway
