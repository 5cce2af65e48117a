// The race's buttons as the scene builds them: which show for each control
// type, platform and mode; pause and resume by button, key, pad and focus;
// the driving buttons' inputs and nitro; keyboard and pad on the pause and
// crash panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/CrashedAlert.h"
#include "game/menus/ButtonListener.h"
#include "game/menus/PanelKeys.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/CrashPanel.h"
#include "game/scenes/RaceButtons.h"
#include "game/scenes/SettingsScene.h"
#include "game/services/ServiceBridge.h"
#include "game/services/SoundBase.h"
#include "game/state/Monitor.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/vehicles/RaceFixture.h"

namespace bendway {
namespace {

using engine::GameObject;
using engine::Key;
using engine::PadButton;
using engine::Platform;
using engine::Vec2;
using test::Listener;
namespace s = scenes;

// Tests call build() first, or makePlayer() and then build(), since the scene's objects, ears and
// camera don't exist until then.
struct RaceButtonsTest : vehicletests::RaceFixture {
    engine::AudioListener* ears = nullptr;
    GameObject* camera = nullptr;
    std::vector<std::string> logLines;

    // The ads-removed flag is a static, so it is cleared here for the test that counts
    // interstitials, whatever ran before. The log sink copies each line, as a string_view doesn't
    // own its text.
    void SetUp() override {
        RaceFixture::SetUp();
        ServiceBridge::isAdsRemovedVal = 0;
        world.log().enabled = true;
        world.log().sink = [this](std::string_view l) { logLines.emplace_back(l); };
    }

    // Platform, mode and control type are written before the scene is built, so the buttons find
    // them in place from the start. The closing step lets the new objects run once before a test
    // looks at them.
    void build(Platform platform = Platform::Phone, int gameType = GameType::LAP_RACE,
               CONTROLS_TYPE control = CONTROLS_TYPE::Touch) {
        world.setPlatform(platform);
        race->gameType = gameType;
        race->control_type = control;
        camera = &world.createObject("Main Camera");
        race->_camera = &camera->addComponent<engine::Camera>();
        ears = &race->gameObject().addComponent<engine::AudioListener>();
        world.build([&] {
            s::buildRaceButtons(world, *race, gameType);
            s::buildCrashPanel(world);
        });
        steps(1);
    }

    // Works only while the world runs on scripted input, since the pointer is used unchecked.
    engine::ScriptedInput& in() { return *world.input().scripted(); }
    // Returns the first live object of that name, hidden ones included. Objects being destroyed
    // are skipped, so a replacement with the same name is found instead. No match gives nullptr.
    GameObject* object(const std::string& name) {
        for (auto& o : world.objects())
            if (o->name() == name && !o->isDestroying()) return o.get();
        return nullptr;
    }
    // False for a missing object as well as a hidden one, and also when just a parent is switched
    // off.
    bool shown(const std::string& name) {
        GameObject* o = object(name);
        return o && o->activeInHierarchy();
    }
    // Prefers the button's own hit rectangle, because that is what a touch is tested against.
    // Otherwise it takes the midpoint of two opposite corners: (0, 0) and (100, 40) give (50, 20).
    // The object must exist.
    Vec2 centre(const std::string& name) {
        GameObject* o = object(name);
        if (auto* b = o->getComponent<ButtonListener>()) return b->hitRect().center();
        auto c = o->getComponent<engine::RectTransform>()->worldCorners();
        return Vec2((c[0] + c[2]) * 0.5f);
    }
    // Down for one step and up for the next, so the press is seen as a fresh one and no key stays
    // held for the following action.
    void key(Key k) {
        in().pressKey(k);
        steps(1);
        in().releaseKey(k);
        steps(1);
    }
    // Connects the pad itself, so a test can mix pad and keys with no set-up of its own.
    void pad(PadButton b) {
        in().connectGamepad();
        in().pressPadButton(b);
        steps(1);
        in().releasePadButton(b);
        steps(1);
    }
    // Finger 9 keeps a tap apart from the fingers 1 and 2 that tests hold down. The centre is
    // worked out again for the release, so it follows a button that moved during the press.
    void tap(const std::string& name, int finger = 9) {
        in().beginTouch(finger, centre(name));
        steps(1);
        in().endTouch(finger, centre(name));
        steps(1);
    }
    // On a panel just shown: laid out first, so the touch lands where it is drawn.
    void tapShown(const std::string& name) {
        world.ui().layout();
        tap(name);
    }
    // More than a getter: each call also expects the pause panel, the audio listener and Monitor's
    // copy to agree with the race, so a half-done pause or resume fails wherever a test asks.
    bool paused() {
        bool p = race->isPaused == 1;
        EXPECT_EQ(shown(s::PAUSE_PANEL), p);
        EXPECT_EQ(ears->enabled(), !p);
        EXPECT_EQ(Monitor::isPaused, race->isPaused);
        return p;
    }
    // Counts whole lines that match exactly; a longer line containing the text doesn't count.
    int logged(const std::string& line) {
        return int(std::count(logLines.begin(), logLines.end(), line));
    }
};

// --- layout -----------------------------------------------------------------

struct Layout {
    Platform platform;
    CONTROLS_TYPE control;
    int gameType;
    // The complete set: a button that shows without being listed fails just like one that is
    // missing.
    std::set<std::string> shown;
};

class ButtonLayout : public RaceButtonsTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(ButtonLayout, ShowsTheButtonsOfTheControlTypeAndMode) {
    const Layout& l = GetParam();
    build(l.platform, l.gameType, l.control);
    std::set<std::string> seen;
    // Only these seven names are looked up, so a new driving button has to be added here before
    // the table can check it.
    for (const char* name : {s::THROTTLE_BUTTON, s::STEER_LEFT_BUTTON, s::STEER_RIGHT_BUTTON,
                             s::NITRO_BUTTON, s::PAINT_BUTTON, s::FIRE_BUTTON, s::PAUSE_BUTTON})
        if (shown(name)) seen.insert(name);
    EXPECT_EQ(seen, l.shown);
}

// Short names keep the table below readable. They stand above it because it is built from them.
const std::string T = s::THROTTLE_BUTTON, L = s::STEER_LEFT_BUTTON, R = s::STEER_RIGHT_BUTTON,
                  N = s::NITRO_BUTTON, P = s::PAINT_BUTTON, F = s::FIRE_BUTTON,
                  PAUSE = s::PAUSE_BUTTON;

// Read the rows against each other: tilt drops the two steering buttons, type 4 under tilt also
// loses nitro, and type 5 under tilt loses the throttle as well but keeps fire. On the desktop
// pause alone remains, whatever the control type.
INSTANTIATE_TEST_SUITE_P(
    RaceButtons, ButtonLayout,
    ::testing::Values(Layout{Platform::Phone, CONTROLS_TYPE::Touch, 1, {T, L, R, N, P, PAUSE}},
                      Layout{Platform::Phone, CONTROLS_TYPE::Touch, 5, {T, L, R, N, P, F, PAUSE}},
                      Layout{Platform::Phone, CONTROLS_TYPE::Tilt, 1, {T, N, P, PAUSE}},
                      Layout{Platform::Phone, CONTROLS_TYPE::Tilt, 4, {T, P, PAUSE}},
                      Layout{Platform::Phone, CONTROLS_TYPE::Tilt, 5, {P, F, PAUSE}},
                      Layout{Platform::Desktop, CONTROLS_TYPE::Tilt, 1, {PAUSE}},
                      Layout{Platform::Desktop, CONTROLS_TYPE::Touch, 5, {PAUSE}}));

TEST_F(RaceButtonsTest, TiltMovesNitroUnderTheMiddleAndTheChaseLiftsPause) {
    build(Platform::Phone, GameType::POLICE_CHASE, CONTROLS_TYPE::Tilt);
    auto anchored = [&](const char* name) {
        return object(name)->getComponent<engine::RectTransform>()->anchoredPosition();
    };
    // With touch buttons the scene puts nitro at -300, as the steering test further down relies
    // on, so -180 is the place for tilt.
    EXPECT_EQ(anchored(s::NITRO_BUTTON).y, -180);
    EXPECT_EQ(anchored(s::PAUSE_BUTTON).y, -52);
}

// --- pause and resume -------------------------------------------------------

using Way = std::function<void(RaceButtonsTest&)>;
const Way BY_BUTTON = [](RaceButtonsTest& t) { t.tap(s::PAUSE_BUTTON); };
const Way BY_ESCAPE = [](RaceButtonsTest& t) { t.key(Key::Escape); };
const Way BY_P = [](RaceButtonsTest& t) { t.key(Key::P); };
const Way BY_START = [](RaceButtonsTest& t) { t.pad(PadButton::Start); };
// Leaves the world unfocused. Whoever uses it must give the focus back, or the next loss is no
// change and goes unnoticed.
const Way BY_FOCUS = [](RaceButtonsTest& t) {
    t.world.setFocused(false);
    t.steps(2);
};

TEST_F(RaceButtonsTest, PauseActsOnlyWhileTheRaceRuns) {
    build();
    Listener ads(ServiceBridge::OnLaunchAdInterstitial);
    // RACING comes last, so the ten attempts in the other two states run before any pause has
    // happened.
    for (int status : {RaceStatus::NOT_STARTED, RaceStatus::OVER, RaceStatus::RACING}) {
        for (const Way& way : {BY_BUTTON, BY_ESCAPE, BY_P, BY_START, BY_FOCUS}) {
            SCOPED_TRACE(status);
            race->raceStatus = status;
            way(*this);
            EXPECT_EQ(paused(), status == RaceStatus::RACING);
            // Back to running for the next way.
            world.setFocused(true);
            // Escape is pressed only if the race did pause. In a running race the same key would
            // pause it instead of clearing up.
            if (race->isPaused == 1) key(Key::Escape);
            ASSERT_FALSE(paused());
        }
    }
    // Five ways in the one status that allows a pause give five. The ten refused attempts must add
    // none.
    EXPECT_EQ(ads.calls, 5) << "one interstitial per pause";
}

TEST_F(RaceButtonsTest, EveryResumeUnfreezesAndThePauseButtonSpringsBack) {
    build();
    const std::vector<std::pair<const char*, Way>> resumes = {
        {"button", [](RaceButtonsTest& t) { t.tap(s::PAUSE_RESUME_BUTTON); }},
        {"Escape", BY_ESCAPE},
        {"P", BY_P},
        {"Start", BY_START},
        {"pad B", [](RaceButtonsTest& t) { t.pad(PadButton::B); }},
    };
    for (auto& [name, resume] : resumes) {
        SCOPED_TRACE(name);
        BY_BUTTON(*this);
        ASSERT_TRUE(paused());
        // Gives the pause button time to finish its own animation before its input is checked and
        // the race resumed.
        steps(30);
        EXPECT_FALSE(object(s::PAUSE_BUTTON)->getComponent<ButtonListener>()->inputEnabled());
        resume(*this);
        EXPECT_FALSE(paused());
        // The scale returns to 1 through a tween, so it needs steps to get there. If resuming left
        // tweens stopped, it would stay where the pause put it.
        steps(60);
        EXPECT_NEAR(object(s::PAUSE_BUTTON)->transform().localScale().x, 1.0f, 0.01f)
            << "the pause's tweens run again";
    }
}

TEST_F(RaceButtonsTest, FocusLossPausesOncePerLoss) {
    build();
    BY_FOCUS(*this);
    ASSERT_TRUE(paused());
    key(Key::Escape);
    // The world is still unfocused during these steps. Pausing on the state of the focus, not on
    // its loss, would pause the race again at once.
    steps(5);
    EXPECT_FALSE(paused()) << "resumed while still unfocused";
    world.setFocused(true);
    steps(1);
    BY_FOCUS(*this);
    EXPECT_TRUE(paused()) << "a new loss";
}

// The settings over the paused race: every way out uncovers the pause panel
// and the race stays paused until the player resumes it.
TEST_F(RaceButtonsTest, SettingsOverThePauseCloseBackToThePanelStillPaused) {
    build(Platform::Phone, GameType::LAP_RACE, CONTROLS_TYPE::Tilt);
    const std::vector<std::pair<const char*, Way>> closes = {
        {"BACK", [](RaceButtonsTest& t) { t.tapShown(s::SETTINGS_BACK_BUTTON); }},
        {"Escape", BY_ESCAPE},
        {"pad B", [](RaceButtonsTest& t) { t.pad(PadButton::B); }},
    };
    // One pause serves all the rows, so each way of closing must leave it intact for the next.
    BY_BUTTON(*this);
    ASSERT_TRUE(paused());
    for (auto& [name, close] : closes) {
        SCOPED_TRACE(name);
        tapShown(s::PAUSE_SETTINGS_BUTTON);
        EXPECT_TRUE(shown(s::SETTINGS_PANEL));
        EXPECT_TRUE(paused()) << "the pause panel waits under the settings";
        // Escape and pad B would also resume the race from the pause panel. That it stays paused
        // shows the press went to the settings alone.
        close(*this);
        steps(30);
        EXPECT_FALSE(shown(s::SETTINGS_PANEL));
        EXPECT_TRUE(paused());
        // The pause panel must be topmost again, because keys go to the topmost panel. The Escape
        // after the loop then resumes the race.
        EXPECT_EQ(PanelKeys::topmost(world), object(s::PAUSE_PANEL)->getComponent<PanelKeys>());
    }
    key(Key::Escape);
    EXPECT_FALSE(paused());
}

TEST_F(RaceButtonsTest, SteeringChosenInThePausedRaceAppliesAtOnce) {
    build(Platform::Phone, GameType::LAP_RACE, CONTROLS_TYPE::Tilt);
    auto nitroY = [&] {
        return object(s::NITRO_BUTTON)->getComponent<engine::RectTransform>()->anchoredPosition().y;
    };
    float touchY = -300;  // where the scene puts it for touch buttons
    BY_BUTTON(*this);
    tapShown(s::PAUSE_SETTINGS_BUTTON);
    struct Case {
        const char* shows;
        CONTROLS_TYPE type;
        bool arrows;
        float nitro;
    } table[] = {{"BUTTONS", CONTROLS_TYPE::Touch, true, touchY},
                 {"TILT", CONTROLS_TYPE::Tilt, false, -180}};
    // The race starts on tilt and each tap switches to the other type: touch first, then back to
    // tilt. The second row therefore checks that the arrows and the nitro button return to their
    // earlier state.
    for (const Case& c : table) {
        // The race is never resumed in this loop, so the changes have to take effect under the
        // open panels.
        tapShown("SteeringButton");
        EXPECT_EQ(race->control_type, c.type) << c.shows;
        EXPECT_EQ(world.prefs().getInt("ControlsType", -1), int(c.type)) << c.shows;
        EXPECT_EQ(shown(s::STEER_LEFT_BUTTON), c.arrows) << c.shows;
        EXPECT_EQ(shown(s::STEER_RIGHT_BUTTON), c.arrows) << c.shows;
        EXPECT_EQ(nitroY(), c.nitro) << c.shows;
    }
}

// --- driving buttons --------------------------------------------------------

TEST_F(RaceButtonsTest, SteeringKeepsTheDirectionStillHeld) {
    build();
    in().beginTouch(1, centre(s::STEER_RIGHT_BUTTON));
    steps(2);
    EXPECT_EQ(race->inputRLButtons, 1);
    EXPECT_TRUE(race->isRemote);
    in().beginTouch(2, centre(s::STEER_LEFT_BUTTON));
    steps(2);
    // Right was pressed first and goes up first while left is still down. The input must become
    // -1; clearing it on any release would give 0 with a finger still steering.
    in().endTouch(1, centre(s::STEER_RIGHT_BUTTON));
    steps(2);
    EXPECT_EQ(race->inputRLButtons, -1);
    in().endTouch(2, centre(s::STEER_LEFT_BUTTON));
    steps(2);
    EXPECT_EQ(race->inputRLButtons, 0);
}

TEST_F(RaceButtonsTest, ThrottleLetsGoOnReleaseOrSlideOff) {
    build();
    for (bool slideOff : {false, true}) {
        SCOPED_TRACE(slideOff ? "slide off" : "release");
        // The first pass leaves both of these set, so they are cleared for the second pass to show
        // that its own press sets them.
        race->isRemote = false;
        race->inputFlag = 0;
        Vec2 at = centre(s::THROTTLE_BUTTON);
        in().beginTouch(1, at);
        steps(3);
        EXPECT_EQ(race->inputVertical, 1);
        EXPECT_EQ(race->inputFlag, 1);
        EXPECT_TRUE(race->isRemote);
        if (slideOff) {
            // The finger stays down but is 300 units above the button's centre, so the throttle
            // must drop before the touch ends.
            in().moveTouch(1, at + Vec2(0, 300));
            steps(1);
            EXPECT_EQ(race->inputVertical, 0);
        }
        // The touch ends where the finger last was, off the button in the second pass. That late
        // release must not bring the throttle back.
        in().endTouch(1, at + Vec2(0, slideOff ? 300 : 0));
        steps(1);
        EXPECT_EQ(race->inputVertical, 0);
    }
}

struct NitroCase {
    int gameType, count;
    bool byKey;  // the default nitro key, left Shift
    int countAfter;
    // 37 is neither of the amounts a fill leaves, 100 or 25, so an untouched tank can't be
    // mistaken for a filled one.
    float nitroAfter;  // from 37
    bool kick;
};

class Nitro : public RaceButtonsTest, public ::testing::WithParamInterface<NitroCase> {};

TEST_P(Nitro, SpendsOneKicksTheCameraAndFillsByMode) {
    const NitroCase& c = GetParam();
    // The desktop layout shows no nitro button, so rows that tap run on the phone and rows that
    // use the key on the desktop.
    build(c.byKey ? Platform::Desktop : Platform::Phone, c.gameType);
    auto& bank = world.createObject("Sounds").addComponent<SoundBase>();
    // The clip has to be in place before the press, since the launch sound is checked right after
    // it.
    bank.nitroLaunch = scenes::clipOf("nitroLaunch");
    race->nitroCount = c.count;
    race->nitro = 37;
    // Other sounds may already be playing, so the check compares with this count and not with
    // zero.
    int voices = world.audio().mixer().activeVoiceCount();
    if (c.byKey)
        key(Key::LeftShift);
    else
        tap(s::NITRO_BUTTON);
    EXPECT_EQ(race->nitroCount, c.countAfter);
    EXPECT_EQ(race->nitro, c.nitroAfter);
    EXPECT_EQ(world.tweens().count(*camera), c.kick ? 1 : 0);
    EXPECT_EQ(world.audio().mixer().activeVoiceCount() > voices, c.kick) << "the launch sound";
    // Long enough for the camera's kick to end. The log line must then be there once, or not at
    // all if nothing was spent; its spelling has to match the game's own text.
    steps(40);
    EXPECT_EQ(logged("Reserttttttt"), c.kick ? 1 : 0);
}

// Types 1 and 2 fill the tank to 100 and type 3 to 25. Types 4 and 5 spend one and kick the camera
// but leave the tank at 37. With a count of 0 nothing happens at all, and the count doesn't go
// below zero.
INSTANTIATE_TEST_SUITE_P(RaceButtons, Nitro,
                         ::testing::Values(NitroCase{1, 0, false, 0, 37, false},
                                           NitroCase{1, 2, false, 1, 100, true},
                                           NitroCase{2, 1, true, 0, 100, true},
                                           NitroCase{3, 1, false, 0, 25, true},
                                           NitroCase{4, 2, false, 1, 37, true},
                                           NitroCase{5, 0, true, 0, 37, false},
                                           NitroCase{5, 1, true, 0, 37, true}));

TEST_F(RaceButtonsTest, FireHeldByButtonOrKey) {
    build(Platform::Phone, GameType::SHOOTING);
    in().beginTouch(1, centre(s::FIRE_BUTTON));
    steps(2);
    // Clearing the flag in the middle of the hold tells a button that sets it on each step from
    // one that sets it only when first pressed.
    Monitor::shouldFire = false;  // the guns take the shot
    steps(1);
    EXPECT_TRUE(Monitor::shouldFire) << "set again every step of the hold";
    in().endTouch(1, centre(s::FIRE_BUTTON));
    steps(1);
    EXPECT_FALSE(Monitor::shouldFire);
    // The key works in the phone build too, and letting go of it must clear the flag just as the
    // button does.
    in().pressKey(Key::LeftControl);
    steps(2);
    EXPECT_TRUE(Monitor::shouldFire);
    in().releaseKey(Key::LeftControl);
    steps(1);
    EXPECT_FALSE(Monitor::shouldFire);
}

TEST_F(RaceButtonsTest, PaintButtonAndKeyRepaintTheCar) {
    build();
    Player& car = makePlayer();
    // The static must point at this car before the taps, as the car is made after the buttons were
    // built.
    GamePlay::player = &car;
    steps(1);
    tap(s::PAINT_BUTTON);
    EXPECT_EQ(bodyTexture(car), car.textures[1].get());
    // The key carries on from the texture the button chose and comes back to the first one, so the
    // two share one position in the list.
    key(Key::C);
    EXPECT_EQ(bodyTexture(car), car.textures[0].get());
}

// --- keyboard on panels -----------------------------------------------------

TEST_F(RaceButtonsTest, ArrowsMoveTheFocusOfThePausePanelAndEnterPresses) {
    bool levelMap = false;
    // Stands in for the real scene: loading it only sets the flag, which the test reads after
    // Enter.
    world.scenes().add(CrashedAlert::LEVEL_MAP_SCENE, [&](engine::World&) { levelMap = true; });
    build(Platform::Desktop);
    key(Key::Escape);
    ASSERT_TRUE(paused());
    // Asks for the topmost panel on every call, so it needs a panel to be open.
    auto focused = [&] { return PanelKeys::topmost(world)->focused()->name(); };
    // Every panel has a frame made ahead; the pause panel's stands on its focused button.
    GameObject* frame = nullptr;
    // The frame is a child of the button that has the focus, so it is found once here and then
    // followed by its parent.
    for (engine::Transform* c : PanelKeys::topmost(world)->focused()->transform().children())
        if (c->gameObject().name() == "FocusFrame") frame = &c->gameObject();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->activeInHierarchy());
    // Key::None presses nothing and checks the starting button. The second Right at the end of the
    // row and the Up must leave the focus where it is: no wrapping and no jump.
    const std::vector<std::pair<Key, std::string>> moves = {
        {Key::None, s::PAUSE_RESUME_BUTTON}, {Key::Right, s::PAUSE_RESTART_BUTTON},
        {Key::Right, s::PAUSE_LEVEL_MAP_BUTTON}, {Key::Right, s::PAUSE_LEVEL_MAP_BUTTON},
        {Key::Up, s::PAUSE_LEVEL_MAP_BUTTON}, {Key::Left, s::PAUSE_RESTART_BUTTON},
        {Key::Left, s::PAUSE_RESUME_BUTTON}, {Key::Right, s::PAUSE_RESTART_BUTTON}};
    for (auto& [k, expected] : moves) {
        if (k != Key::None) key(k);
        EXPECT_EQ(focused(), expected);
        // The same frame object moves from button to button, so its parent has to change with the
        // focus.
        EXPECT_EQ(&frame->transform().parent()->gameObject(), object(expected));
    }
    pad(PadButton::DpadRight);
    EXPECT_EQ(focused(), s::PAUSE_LEVEL_MAP_BUTTON);
    // A value other than 0, so the reset on the way to the level map can be seen. It is not 1,
    // which opens the crash panel.
    Player::sideHitFlag = 2;
    key(Key::Enter);
    EXPECT_TRUE(levelMap);
    EXPECT_EQ(Player::sideHitFlag, 0);
}

TEST_F(RaceButtonsTest, CrashPanelTakesTheKeysAndEscapeResumes) {
    makePlayer();
    build(Platform::Desktop);
    const std::vector<std::pair<const char*, Way>> resumes = {
        {"Escape", BY_ESCAPE},
        {"Enter on Resume", [](RaceButtonsTest& t) { t.key(Key::Enter); }},
        {"pad B", [](RaceButtonsTest& t) { t.pad(PadButton::B); }},
    };
    for (auto& [name, resume] : resumes) {
        SCOPED_TRACE(name);
        // Setting the flag to 1 is what brings the crash panel up; the steps that follow give it
        // time to open.
        Player::sideHitFlag = 1;
        steps(30);
        ASSERT_TRUE(shown(s::CRASH_PANEL));
        // The focus must be back on Resume each time the panel opens, or the Enter row would press
        // some other button.
        EXPECT_EQ(PanelKeys::topmost(world)->focused()->name(), s::RESUME_BUTTON);
        resume(*this);
        EXPECT_FALSE(shown(s::CRASH_PANEL));
        // In a running race Escape opens the pause panel. If the press that closes the crash panel
        // also reached the race, the pause panel would be up now.
        EXPECT_FALSE(shown(s::PAUSE_PANEL)) << "the key went to the crash panel alone";
        EXPECT_EQ(race->isPaused, 0);
        // The flag may carry either sign, so its size is compared: 1 is an open crash, 2 or more
        // one that has been dealt with.
        EXPECT_GE(std::abs(Player::sideHitFlag), 2) << "resolved";
        // Lets the resume finish before the next row raises the flag again.
        steps(60);
    }
}

}  // namespace
}  // namespace bendway
