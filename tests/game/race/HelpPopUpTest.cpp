// The help pop-ups in the real race scene: the panel that holds the start
// of the first police chases, the in-race help button, the panel's buttons
// pressed with the scripted mouse, and the flags that outlive the scene.
#include <gtest/gtest.h>

#include <functional>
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
#include "engine/ui/Text.h"
#include "game/race/GamePlay.h"
#include "game/scenes/HelpPanel.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/state/RaceStatics.h"
#include "game/vehicles/Player.h"

using namespace engine;
using namespace bendway;

namespace {

// Loads the real race scene for one mode and level and drives it with scripted input. Each test
// case builds its own, so no scene or world is carried from one case to the next; only statics
// could be, and the destructor clears those.
struct HelpScene {
    World world{WorldOptions{.seed = 1}};
    // The mode and level go into the prefs before the load, as loadNow passes the scene nothing
    // but its name. The scripted input and the scene registry must be in place by then too.
    HelpScene(int gameType, int level) {
        world.prefs().setInt(keys::GAME_TYPE, gameType);
        world.prefs().setInt(keys::SELECTED_LEVEL, level);
        world.input().setBackend(std::make_unique<ScriptedInput>());
        registerScenes(world.scenes());
        world.scenes().loadNow("GamePlay");
    }
    // Runs while the world member still exists, since members are destroyed after the destructor's
    // body. The two "don't show" flags are statics that outlive a scene, so a flag left at 1 would
    // make a later case start without its panel.
    ~HelpScene() {
        resetRaceStatics();
        GamePlay::dontShowPoliceChaseAlert = 0;
        GamePlay::dontShowSmashAlert = 0;
    }
    // Read from the static on each call and not kept, because a test may load the scene again in
    // the same world.
    GamePlay& race() { return *GamePlay::agent; }
    GameObject& panel() { return *race().helpAlert; }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // The in-race help button, on the race's own canvas.
    GameObject* helpButton() {
        // A null result is an answer here, not a failure: it tells the tests that this level
        // offers no help button.
        Transform* t = race().gamePlayCanvases[0]->transform().find(scenes::HELP_BUTTON);
        return t ? &t->gameObject() : nullptr;
    }
    GameObject* button(const char* name) {
        Transform* t = panel().transform().find(name);
        return t ? &t->gameObject() : nullptr;
    }
    // Aims at the middle of the element, halfway between two opposite corners: corners (10, 20)
    // and (30, 40) give (20, 30). Press and release each get a step of their own, so the UI sees
    // the button down in one frame and up in the next. A click therefore uses two steps.
    void click(GameObject& target) {
        auto c = target.getComponent<RectTransform>()->worldCorners();
        Vec3 m = (c[0] + c[2]) * 0.5f;
        ScriptedInput& in = *world.input().scripted();
        in.moveMouse({m.x, m.y});
        in.pressMouse();
        world.step();
        in.releaseMouse();
        world.step();
    }
    template <class C>
    C& helpChild(const char* name) {
        // There is no null check on the way: the name must be a child of the panel and carry a C,
        // or the call dereferences null.
        return *panel().transform().find(name)->gameObject().getComponent<C>();
    }
    std::string helpText() { return helpChild<Text>(GamePlay::HELP_TEXT).text(); }
    const TexturePtr& helpPicture() {
        return helpChild<RawImage>(GamePlay::HELP_PICTURE).texture();
    }
    // Until set-up is done and the start is through: countdown or help panel.
    void untilSetUp() {
        // A lap length of 0 means that set-up is still running. The limit of 400 steps turns a
        // set-up that never ends into a failed assertion instead of a hang. That assertion leaves
        // only this helper, and the calling test goes on.
        for (int i = 0; i < 400 && race().lapLength == 0; ++i) world.step();
        ASSERT_GT(race().lapLength, 0);
    }
};

TEST(HelpPopUp, FirstPoliceChasesWaitForThePanelAndClosingStartsThem) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        HelpScene f(GameType::POLICE_CHASE, level);
        f.steps(90);
        ASSERT_TRUE(f.panel().activeInHierarchy());
        // The scale is checked besides the active state, since an active panel may still be shrunk
        // or in the middle of opening.
        EXPECT_EQ(f.panel().transform().localScale(), Vec3(1, 1, 1));
        EXPECT_EQ(f.helpText(), f.race().policeChaseHelp);
        EXPECT_EQ(f.helpPicture(), f.race().instructions[1]);
        EXPECT_TRUE(f.helpButton()) << "help is offered on the level";
        EXPECT_EQ(f.race().raceStatus, RaceStatus::NOT_STARTED);
        Player* me = GamePlay::player.get();
        // This one reading serves two checks: the distance must equal it after 300 more steps and
        // exceed it once the panel is closed.
        float waited = me->distance;
        f.steps(300);
        EXPECT_EQ(f.race().raceStatus, RaceStatus::NOT_STARTED) << "it waits for good";
        EXPECT_EQ(me->distance, waited) << "nothing moves";

        f.click(*f.button(scenes::HELP_CLOSE_BUTTON));
        f.steps(75);
        EXPECT_FALSE(f.panel().activeSelf());
        EXPECT_EQ(f.race().raceStatus, RaceStatus::RACING);
        EXPECT_EQ(f.race().isPaused, 0);
        EXPECT_EQ(GamePlay::dontShowPoliceChaseAlert, 0) << "closed, not for good";
        f.steps(60);
        EXPECT_GT(me->distance, waited) << "the chase is on";
    }
}

// The panel takes keys like the race's other panels: Enter presses CLOSE,
// which has the focus first; Escape and the pad's B close it as CLOSE does.
TEST(HelpPopUp, KeysAndThePadCloseThePanel) {
    // One callback does both halves of a key press, chosen by its flag, so the loop can hold the
    // key down for a step whatever the device.
    struct Case {
        const char* name;
        std::function<void(ScriptedInput&, bool down)> press;
    };
    const Case cases[] = {
        {"Enter",
         [](ScriptedInput& in, bool d) { d ? in.pressKey(Key::Enter) : in.releaseKey(Key::Enter); }},
        {"Escape",
         [](ScriptedInput& in, bool d) {
             d ? in.pressKey(Key::Escape) : in.releaseKey(Key::Escape);
         }},
        {"pad B", [](ScriptedInput& in, bool d) {
             d ? in.pressPadButton(PadButton::B) : in.releasePadButton(PadButton::B);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelpScene f(GameType::POLICE_CHASE, 1);
        // The pad is connected in the keyboard cases as well, so Enter and Escape have to work
        // with a pad present.
        f.world.input().scripted()->connectGamepad();
        f.steps(90);
        ASSERT_TRUE(f.panel().activeInHierarchy());
        c.press(*f.world.input().scripted(), true);
        // Exactly one step lies between press and release, which makes this a short tap and not a
        // held key.
        f.steps(1);
        c.press(*f.world.input().scripted(), false);
        f.steps(75);
        EXPECT_FALSE(f.panel().activeSelf());
        EXPECT_EQ(f.race().raceStatus, RaceStatus::RACING);
        EXPECT_EQ(GamePlay::dontShowPoliceChaseAlert, 0);
    }
}

// The in-race help button where the mode and level offer help; Help pauses
// everywhere, but shows a panel only there. Closing starts or resumes.
TEST(HelpPopUp, HelpPausesAndShowsThePanelWhereOffered) {
    struct Case {
        int gameType, level;
        bool offered;
    };
    // Smash and crash offers help on levels 1 and 3 but not on 4, and the chase does not offer it
    // on 4. The other modes are tried on low levels, to show that there the mode decides and not
    // the level.
    const Case cases[] = {
        {GameType::SMASH_AND_CRASH, 1, true}, {GameType::SMASH_AND_CRASH, 3, true},
        {GameType::SMASH_AND_CRASH, 4, false}, {GameType::POLICE_CHASE, 4, false},
        {GameType::LAP_RACE, 1, false},       {GameType::KNOCK_OUT, 2, false},
        {GameType::SHOOTING, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType) + " level " + std::to_string(c.level));
        HelpScene f(c.gameType, c.level);
        f.untilSetUp();
        f.steps(90);
        ASSERT_FALSE(f.panel().activeSelf()) << "not at the start";
        // Taken before the pause and compared after the close, so that the last two checks
        // together show a race that was running and still is, rather than one started by the
        // button.
        int status = f.race().raceStatus;
        ASSERT_EQ(bool(f.helpButton()), c.offered);
        // Without a button there is nothing to click, so Help is called directly. That still has
        // to pause the race, though no panel opens.
        if (c.offered)
            f.click(*f.helpButton());
        else
            f.race().Help();
        f.steps(70);
        EXPECT_EQ(f.race().isPaused, 1);
        EXPECT_EQ(f.panel().activeSelf(), c.offered);
        // These cases end with the race still paused, as there is no panel to close. The scene's
        // destructor clears up after them.
        if (!c.offered) continue;
        // Each offered case in the table is smash and crash, so one text and picture 0 are enough.
        // The police chase test expects picture 1.
        EXPECT_EQ(f.helpText(), f.race().crashHelp);
        EXPECT_EQ(f.helpPicture(), f.race().instructions[0]);

        f.click(*f.button(scenes::HELP_CLOSE_BUTTON));
        f.steps(75);
        EXPECT_FALSE(f.panel().activeSelf());
        EXPECT_EQ(f.race().isPaused, 0);
        EXPECT_EQ(status, RaceStatus::RACING);
        EXPECT_EQ(f.race().raceStatus, RaceStatus::RACING) << "as it already was";
    }
}

// "Don't show again" sets the mode's flag for the rest of the run: the next
// race of the mode on a help level starts at once.
TEST(HelpPopUp, DontShowAgainLastsBeyondTheScene) {
    struct Case {
        int gameType;
        bool byButton;  // the panel is up to press; shooting has none
        // The flags expected after the choice. Shooting shares the smash flag and has none of its
        // own, hence 0 and 1 in its row.
        int chaseFlag, smashFlag;
    };
    const Case cases[] = {
        {GameType::POLICE_CHASE, true, 1, 0},
        {GameType::SMASH_AND_CRASH, true, 0, 1},
        {GameType::SHOOTING, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType));
        HelpScene f(c.gameType, 1);
        f.untilSetUp();
        // The chase opens its panel by itself, but smash and crash starts without one, so the
        // panel must be called up before its button can be pressed.
        if (c.gameType == GameType::SMASH_AND_CRASH) f.click(*f.helpButton());
        f.steps(70);
        if (c.byButton)
            f.click(*f.button(scenes::HELP_DONT_SHOW_BUTTON));
        else
            f.race().DontshowAgain();
        f.steps(75);
        EXPECT_EQ(GamePlay::dontShowPoliceChaseAlert, c.chaseFlag);
        EXPECT_EQ(GamePlay::dontShowSmashAlert, c.smashFlag);
        EXPECT_FALSE(f.panel().activeSelf());
        EXPECT_EQ(f.race().raceStatus, RaceStatus::RACING);

        // Loads the scene again in the same world. The prefs still hold mode and level, and the
        // static flags must keep their values, as the fixture's destructor has not run yet.
        f.world.scenes().loadNow("GamePlay");
        f.untilSetUp();
        EXPECT_EQ(GamePlay::dontShowPoliceChaseAlert, c.chaseFlag) << "kept over the reload";
        EXPECT_EQ(GamePlay::dontShowSmashAlert, c.smashFlag);
        // A start without the panel would prove nothing here, since this mode starts that way with
        // the flag at 0 too.
        if (c.gameType == GameType::SMASH_AND_CRASH) continue;  // it never waits
        EXPECT_EQ(f.race().raceStatus, RaceStatus::RACING) << "starts without the panel";
        f.steps(90);
        EXPECT_FALSE(f.panel().activeSelf());
    }
}

}  // namespace
