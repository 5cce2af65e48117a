// The "Help" scene: pages turn by mouse and by keys, each shows its heading,
// the keys page lists the controls as bound, and Back or Escape goes to the
// main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/core/Report.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/scenes/HelpScene.h"
#include "tests/game/menus/MenuInput.h"

namespace bendway {
namespace {

using namespace engine;

// Drives the help screen in a world of its own, through simulated mouse clicks and key taps. Each
// fixture builds a fresh world with the scene already loaded and stepped once, so every fixture
// test starts on the first page. Tests act through `click` and `key`, then read the heading and
// page number back from the world's report, which is filled anew on each call.
struct HelpSceneTest : ::testing::Test {
    World world;
    HelpSceneTest() {
        registerScenes(world.scenes());
        world.scenes().loadNow("Help");
        world.step();
    }
    Json section() {
        Json r = Json::object();
        world.report().fill(r);
        return r["helpScene"];
    }
    // Dereferences the reported string, so the scene's report section must hold a text heading
    // whenever this is called.
    std::string heading() { return *section()["heading"].string(); }
    int number(const char* field) { return int(section()[field].number()); }
    void click(const char* name) { menutest::clickOn(world, *world.find(name)); }
    void key(Key k) { menutest::tapKey(world, k); }
};

TEST_F(HelpSceneTest, PagesTurnByMouseAndKeys) {
    EXPECT_EQ(heading(), "GAME MODES");
    EXPECT_EQ(number("pages"), 3);
    click(scenes::HELP_NEXT_BUTTON);
    EXPECT_EQ(heading(), "KEYBOARD AND GAME PAD");
    key(Key::Enter);  // the focus starts on NEXT
    EXPECT_EQ(heading(), "TOUCH  (--phone)");
    click(scenes::HELP_NEXT_BUTTON);
    EXPECT_EQ(heading(), "GAME MODES") << "round to the first";
    click(scenes::HELP_PREVIOUS_BUTTON);
    EXPECT_EQ(number("page"), 3);
    EXPECT_EQ(world.find("PageNumber")->getComponent<Text>()->text(), "3 / 3");
}

TEST_F(HelpSceneTest, BackAndEscapeGoToTheMainMenu) {
    click(scenes::HELP_BACK_BUTTON);
    EXPECT_EQ(world.scenes().activeScene(), "MainMenu");
    world.scenes().load("Help");
    // The scene change gets two steps before the key, so that Escape is pressed on the help scene.
    world.step();
    world.step();
    key(Key::Escape);
    EXPECT_EQ(world.scenes().activeScene(), "MainMenu");
}

// The keys page lists the keys and pad buttons as the player has bound them.
TEST(HelpScene, KeysPageListsTheControlsAsStored) {
    World world;
    // Bindings are stored as the enum's integer value, and before the load, so that the page is
    // built with them.
    world.prefs().setInt("ControlKey_Nitro", int(Key::T));
    world.prefs().setInt("ControlPad_Pause", int(PadButton::X));
    registerScenes(world.scenes());
    world.scenes().loadNow("Help");
    world.step();
    std::vector<std::string> lines;
    std::string head;
    Transform* page = world.find("HelpCanvas")->transform().find("KeysPage");
    ASSERT_TRUE(page);
    // Child order matters: a "Head" prefixes the texts after it until the next one, so head "T"
    // followed by text "nitro" becomes "T: nitro".
    for (Transform* t : page->children()) {
        const Text* text = t->gameObject().getComponent<Text>();
        if (t->gameObject().name() == "Head") head = text->text();
        if (t->gameObject().name() == "Text") lines.push_back(head + ": " + text->text());
    }
    // Nitro's key and pause's pad button were rebound; "B: nitro" and "ESCAPE: pause, back" check
    // that the same action's other device keeps its binding.
    for (const char* line : {"UP: throttle", "T: nitro", "LEFT CTRL: fire", "ESCAPE: pause, back",
                             "LEFT STICK: steer", "RT: throttle", "X: pause", "B: nitro"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

}  // namespace
}  // namespace bendway
