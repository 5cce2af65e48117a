/*
 * Drives a world's Input through its scripted backend and checks what a game would read back:
 * keys, named buttons, axes, mouse, touches, tilt, the pad and its rumble. A test queues events on
 * ScriptedInput, runs world.step() and then queries Input, so the step in between is what turns
 * queued events into visible state. Named buttons and axes need bindings, which Configured
 * installs from classic() when it is built. The fixture wraps one such world, while several
 * table-driven tests build a fresh world per row so that no ramp or held key carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {

// Two axes and two buttons as a small game might bind them.
InputConfig classic() {
    InputConfig c;
    // RightTrigger is listed under both Up and Fire1, so one pull moves the Vertical axis and
    // fires as well; the trigger test expects both. Fire1 and Jump share no source, which lets a
    // test check that working one leaves the other up.
    c.actions = {
        {"Left", {Key::Left, Key::A}, {PadButton::DpadLeft}},
        {"Right", {Key::Right, Key::D}, {PadButton::DpadRight}},
        {"Down", {Key::Down, Key::S}, {PadButton::DpadDown, PadButton::LeftTrigger}},
        {"Up", {Key::Up, Key::W}, {PadButton::DpadUp, PadButton::RightTrigger}},
        {"Fire1", {Key::LeftControl}, {PadButton::A, PadButton::RightTrigger}},
        {"Jump", {Key::Space}, {PadButton::B, PadButton::X}},
    };
    // An axis names its negative action first, then its positive one, then the stick direction it
    // follows. Horizontal has to stay first, because the sensitivity test changes axes[0] and
    // expects Vertical to be unaffected.
    c.axes = {{"Horizontal", "Left", "Right", StickAxis::LeftX},
              {"Vertical", "Down", "Up", StickAxis::LeftY}};
    return c;
}

struct Configured : World {
    explicit Configured(WorldOptions o = {}, InputConfig c = classic()) : World(o) {
        // The World base is complete by now, so its Input exists and gets the bindings before the
        // first step.
        input().configure(std::move(c));
    }
};

struct InputTest : ::testing::Test {
    // Members are initialised in declaration order, so world has to stay above the two references
    // that are taken from it.
    Configured world;
    Input& in = world.input();
    ScriptedInput& script = *in.scripted();

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
};

struct RampCase {
    Key key;
    const char* axis;
    // Steps run with the key down, then steps run after letting it go. The expected value is the
    // smoothed axis after both.
    int held, released;
    float expected;
};

// A key moves its axis 0.05 a step, so full deflection takes 20 steps and 30 steps give no more
// than that. Letting go walks back at the same rate: 20 held and 4 released leave 1 - 4 * 0.05 =
// 0.8.
TEST(InputCases, KeyboardAxesRampUpAndFallBack) {
    const RampCase cases[] = {
        {Key::Right, "Horizontal", 1, 0, 0.05f},  {Key::Right, "Horizontal", 10, 0, 0.5f},
        {Key::D, "Horizontal", 20, 0, 1.0f},      {Key::Right, "Horizontal", 30, 0, 1.0f},
        {Key::A, "Horizontal", 6, 0, -0.3f},      {Key::W, "Vertical", 4, 0, 0.2f},
        {Key::Down, "Vertical", 20, 0, -1.0f},    {Key::Right, "Horizontal", 20, 4, 0.8f},
        {Key::Left, "Horizontal", 20, 1, -0.95f}, {Key::Up, "Vertical", 10, 10, 0.0f},
    };
    for (const RampCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.axis << " held " << c.held << " released " << c.released);
        Configured w;
        auto& s = *w.input().scripted();
        s.pressKey(c.key);
        for (int i = 0; i < c.held; ++i) w.step();
        // The raw axis skips the ramp: it is at full deflection even in the row held for a single
        // step. The sign is dropped because the rows cover both directions.
        EXPECT_EQ(std::fabs(w.input().getAxisRaw(c.axis)), 1.0f);
        s.releaseKey(c.key);
        for (int i = 0; i < c.released; ++i) w.step();
        EXPECT_NEAR(w.input().getAxis(c.axis), c.expected, 1e-5f);
        // With no released steps the key's release is still waiting in the backend, so the raw
        // axis can be expected at zero only once a step has followed it.
        if (c.released > 0) {
            EXPECT_EQ(w.input().getAxisRaw(c.axis), 0.0f);
        }
    }
}

TEST_F(InputTest, ReversingSnapsToZeroAndBothSidesCancel) {
    script.pressKey(Key::Right);
    steps(10);
    ASSERT_NEAR(in.getAxis("Horizontal"), 0.5f, 1e-5f);
    script.releaseKey(Key::Right);
    script.pressKey(Key::Left);
    // The axis restarts from zero when the direction flips: one step gives -0.05, where a plain
    // ramp down from 0.5 would still read 0.45.
    steps(1);
    EXPECT_NEAR(in.getAxis("Horizontal"), -0.05f, 1e-5f);

    script.pressKey(Key::Right);  // both held: no direction, falls back to rest
    // The fall back to rest uses the same 0.05 a step, so the -0.05 left from the step before
    // lands on zero.
    steps(1);
    EXPECT_EQ(in.getAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(in.getAxis("Horizontal"), 0.0f, 1e-5f);
}

struct ButtonSource {
    const char* button;
    // A button that this source is not bound to; it has to stay up throughout.
    const char* other;
    std::function<void(ScriptedInput&)> press, release;
};

TEST(InputCases, EveryMappedSourceGivesOneDownAndOneUp) {
    // Builds the press and release actions for one pad button. The button is captured by value
    // because the returned functions outlive this call.
    auto pad = [](PadButton b) {
        return std::pair<std::function<void(ScriptedInput&)>, std::function<void(ScriptedInput&)>>{
            [b](ScriptedInput& s) { s.pressPadButton(b); },
            [b](ScriptedInput& s) { s.releasePadButton(b); }};
    };
    std::vector<ButtonSource> sources = {
        {"Fire1", "Jump", [](ScriptedInput& s) { s.pressKey(Key::LeftControl); },
         [](ScriptedInput& s) { s.releaseKey(Key::LeftControl); }},
        {"Fire1", "Jump", pad(PadButton::A).first, pad(PadButton::A).second},
        {"Fire1", "Jump", [](ScriptedInput& s) { s.setGamepadTriggers(0, 0.8f); },
         [](ScriptedInput& s) { s.setGamepadTriggers(0, 0.2f); }},
        {"Jump", "Fire1", [](ScriptedInput& s) { s.pressKey(Key::Space); },
         [](ScriptedInput& s) { s.releaseKey(Key::Space); }},
        {"Jump", "Fire1", pad(PadButton::B).first, pad(PadButton::B).second},
        {"Jump", "Fire1", pad(PadButton::X).first, pad(PadButton::X).second},
    };
    for (size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "source " << i << " of " << sources[i].button);
        Configured w;
        Input& input = w.input();
        ScriptedInput& s = *input.scripted();
        // The pad is connected for the keyboard rows too, so that all sources run under the same
        // conditions. The extra step lets the connection take effect before the first press.
        s.connectGamepad();
        w.step();
        // Each row: pressed before the step? released before it? then down, held, up.
        struct Row {
            bool press, release, down, held, up;
        };
        // The four steps of one press: the down edge comes with held, the next step is held alone,
        // the release step has the up edge with held already false, and the last is quiet. A
        // source that repeated an edge would fail in the second or fourth row.
        const Row rows[] = {{true, false, true, true, false},
                            {false, false, false, true, false},
                            {false, true, false, false, true},
                            {false, false, false, false, false}};
        for (const Row& r : rows) {
            if (r.press) sources[i].press(s);
            if (r.release) sources[i].release(s);
            w.step();
            EXPECT_EQ(input.getButtonDown(sources[i].button), r.down);
            EXPECT_EQ(input.getButton(sources[i].button), r.held);
            EXPECT_EQ(input.getButtonUp(sources[i].button), r.up);
            EXPECT_FALSE(input.getButton(sources[i].other));
        }
    }
}

// A key, mouse button or finger that changes more than once before a step gives up one change per
// step, so a quick tap is not lost. Space has three changes queued here and needs three steps to
// play them out; the mouse and the touch have two.
TEST_F(InputTest, PressAndReleaseWithinOneStepAreSeenOnConsecutiveSteps) {
    script.pressKey(Key::Space);
    script.releaseKey(Key::Space);
    script.pressKey(Key::Space);
    script.pressMouse(0);
    script.releaseMouse(0);
    script.beginTouch(42, {10, 10});
    script.endTouch(42, {12, 10});

    steps(1);
    EXPECT_TRUE(in.getKeyDown(Key::Space));
    EXPECT_TRUE(in.getMouseButtonDown(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);

    // Up edges arrive a step after the down edges, and the touch now carries the position given to
    // endTouch().
    steps(1);
    EXPECT_TRUE(in.getKeyUp(Key::Space));
    EXPECT_FALSE(in.getKey(Key::Space));
    EXPECT_TRUE(in.getMouseButtonUp(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.getTouch(0).position, Vec2(12, 10));

    // The second press of Space comes through as a fresh down edge, while the mouse button and the
    // touch have nothing left to report.
    steps(1);
    EXPECT_TRUE(in.getKeyDown(Key::Space));
    EXPECT_FALSE(in.getMouseButton(0) || in.getMouseButtonDown(0) || in.getMouseButtonUp(0));
    EXPECT_EQ(in.touchCount(), 0);

    // The queue for Space is empty, so it simply stays held with no new edge.
    steps(1);
    EXPECT_TRUE(in.getKey(Key::Space));
    EXPECT_FALSE(in.getKeyDown(Key::Space));
}

TEST_F(InputTest, ScriptedDragGoesThroughEveryPhase) {
    // The 7 is the script's own name for the finger. Input hands out its own small ids, so the
    // game sees fingerId 0 here and 1 for the second finger.
    script.beginTouch(7, {100, 200});
    steps(1);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.getTouch(0).fingerId, 0);
    EXPECT_EQ(in.getTouch(0).position, Vec2(100, 200));

    // Two moves before one step merge into one Moved touch whose delta spans both: (130, 190) -
    // (100, 200) = (30, -10).
    script.moveTouch(7, {120, 195});
    script.moveTouch(7, {130, 190});
    script.beginTouch(8, {500, 500});
    steps(1);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.getTouch(0).deltaPosition, Vec2(30, -10));
    EXPECT_EQ(in.getTouch(1).fingerId, 1);

    // A finger with no new events is still listed, but as Stationary with a zero delta.
    steps(1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.getTouch(0).deltaPosition, Vec2(0, 0));

    script.endTouch(7, {130, 190});
    script.cancelTouch(8, {500, 500});
    // Finished touches stay in the list for this one step so that the game can see how they ended.
    // They are gone by the next step, where only the new finger is counted.
    steps(1);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Canceled);

    script.beginTouch(9, {1, 1});
    steps(1);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.getTouch(0).fingerId, 0);  // freed ids are handed out again
}

// On the phone, holding the left button also appears as a finger at the pointer and goes through
// the same phases as a real touch. The mouse button itself reports its edges on all three
// platforms.
TEST(InputCases, MouseMakesATouchOnlyOnThePhone) {
    for (Platform p : {Platform::Phone, Platform::Desktop, Platform::Dev}) {
        SCOPED_TRACE(int(p));
        World w({.platform = p});
        Input& input = w.input();
        ScriptedInput& s = *input.scripted();
        bool phone = p == Platform::Phone;
        s.moveMouse({50, 60});
        s.pressMouse(0);
        w.step();
        EXPECT_TRUE(input.getMouseButtonDown(0));
        // An assertion that stops the test, because the lines below index touch 0.
        ASSERT_EQ(input.touchCount(), phone ? 1 : 0);
        if (phone) {
            EXPECT_EQ(input.getTouch(0).position, Vec2(50, 60));
        }

        s.moveMouse({70, 60});
        w.step();
        if (phone) {
            EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
            EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(20, 0));
        }
        w.step();
        if (phone) {
            EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
        }

        s.releaseMouse(0);
        w.step();
        EXPECT_TRUE(input.getMouseButtonUp(0));
        ASSERT_EQ(input.touchCount(), phone ? 1 : 0);
        if (phone) {
            EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
        }
        // The Ended touch lasts one step, as it does for a real finger.
        w.step();
        EXPECT_EQ(input.touchCount(), 0);
    }
}

// Without a tilt set by the script, a phone takes its sideways tilt from the arrows, the stick or
// a right-button drag, and a desktop reads zero. The arrow rows follow the key ramp: 10 steps *
// 0.05 = 0.5, and 30 steps stop at -1.
TEST(InputCases, PhoneTiltsFromArrowsStickAndRightDragDesktopDoesNot) {
    struct Case {
        Platform platform;
        std::function<void(ScriptedInput&)> act;
        int steps;
        float x;
    };
    const Case cases[] = {
        {Platform::Phone, [](ScriptedInput& s) { s.pressKey(Key::Right); }, 10, 0.5f},
        {Platform::Phone, [](ScriptedInput& s) { s.pressKey(Key::Left); }, 30, -1.0f},
        {Platform::Desktop, [](ScriptedInput& s) { s.pressKey(Key::Right); }, 10, 0.0f},
        {Platform::Phone,
         [](ScriptedInput& s) {
             s.connectGamepad();
             s.setGamepadStick({-0.6f, 0});
         },
         1, -0.5f},
        {Platform::Phone,
         [](ScriptedInput& s) {
             s.pressKey(Key::Left);  // the right-button drag wins over the keys
             s.moveMouse({768, 100});
             s.pressMouse(1);
         },
         5, 0.5f},
        {Platform::Desktop,
         [](ScriptedInput& s) {
             // A tilt set by the script is passed on even on the desktop, where the arrows give
             // none.
             s.setTilt({0.3f, 0.1f, -0.9f});
         },
         1, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "platform " << int(c.platform) << " x " << c.x);
        Configured w({.platform = c.platform});
        c.act(*w.input().scripted());
        for (int i = 0; i < c.steps; ++i) w.step();
        Vec3 a = w.input().acceleration();
        EXPECT_NEAR(a.x, c.x, 1e-5f);
        if (c.platform == Platform::Phone) {
            // On the phone x and z together have length 1, as gravity would on a turned device: x
            // = 0.5 gives z of about -0.866, and x = -1 gives 0.
            EXPECT_NEAR(a.z, -std::sqrt(1 - c.x * c.x), 1e-5f);
        }
        // The check on x leaves out the desktop row whose tilt was set by the script; that one is
        // not zero.
        if (c.platform == Platform::Desktop && c.x == 0) {
            EXPECT_EQ(a, Vec3(0));
        }
    }
}

TEST_F(InputTest, StickFeedsAxesAndUnpluggingReleasesEverything) {
    in.rumble(1, 0.5f);
    EXPECT_EQ(script.lastRumbleStrength(), 0.0f);  // no pad: nothing to shake

    script.connectGamepad();
    script.setGamepadStick({0.6f, 0.15f});  // y inside the dead zone
    script.pressPadButton(PadButton::A);
    // The key's ramp runs on beneath the stick. It stands at -0.05 after this step and loses to
    // the stick's 0.5, then shows as -0.1 once the pad is gone.
    script.pressKey(Key::Left);
    steps(1);
    EXPECT_TRUE(in.gamepadConnected());
    EXPECT_NEAR(in.getAxis("Horizontal"), 0.5f, 1e-5f);  // the stick is further out than the keys
    EXPECT_EQ(in.getAxis("Vertical"), 0.0f);
    EXPECT_TRUE(in.getButton("Fire1"));
    in.rumble(0.7f, 0.25f);
    EXPECT_EQ(script.lastRumbleStrength(), 0.7f);
    EXPECT_EQ(script.lastRumbleSeconds(), 0.25f);

    // A is still held when the pad goes, so the loss itself has to produce the up edges; otherwise
    // Fire1 would stay stuck down.
    script.disconnectGamepad();
    steps(1);
    EXPECT_FALSE(in.gamepadConnected());
    EXPECT_NEAR(in.getAxis("Horizontal"), -0.1f, 1e-5f);  // only the keys' ramp is left
    EXPECT_TRUE(in.getButtonUp("Fire1"));
    EXPECT_TRUE(in.getPadButtonUp(PadButton::A));
}

TEST_F(InputTest, MouseMotionWheelAndTextLastOneStep) {
    // Puts the pointer at a known place first, so that the next step's motion is exactly (50,
    // -20).
    script.moveMouse({100, 100});
    steps(1);
    script.moveMouse({150, 80});
    script.scroll(2);
    script.type("ab");
    script.type("c");
    steps(1);
    EXPECT_EQ(in.mousePosition(), Vec2(150, 80));
    // Mouse axes are a tenth of the motion and the wheel axis a tenth of the scroll: 50 gives 5,
    // -20 gives -2 and a scroll of 2 gives 0.2.
    EXPECT_NEAR(in.getAxis("Mouse X"), 5.0f, 1e-5f);
    EXPECT_NEAR(in.getAxis("Mouse Y"), -2.0f, 1e-5f);
    EXPECT_NEAR(in.getAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    EXPECT_EQ(in.inputString(), "abc");
    steps(1);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(in.getAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(in.inputString(), "");
    // An axis name that is not bound reads as zero instead of failing.
    EXPECT_EQ(in.getAxis("Nonexistent"), 0.0f);
}

TEST(InputCases, DeadZoneAndSensitivityShapeTheStickAndTheKeys) {
    struct Case {
        float deadZone, sensitivity;
        Vec2 stick;
        Key key;  // held instead of the stick when set
        int steps;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {0.2f, 1, {0.6f, 0.15f}, Key::None, 1, 0.5f, 0},  // y inside the dead zone
        {0.1f, 1, {0.55f, 0.15f}, Key::None, 1, 0.5f, 0.05f / 0.9f},
        {0.5f, 1, {0.45f, -1}, Key::None, 1, 0, -1},
        {0.2f, 2, {0.6f, 0.6f}, Key::None, 1, 1, 0.5f},  // sensitivity steers only
        {0.2f, 0.5f, {-0.6f, 0}, Key::None, 1, -0.25f, 0},
        {0.2f, 1.5f, {0.4f, 0}, Key::None, 1, 0.375f, 0},
        {0.2f, 2, {0, 0}, Key::Right, 5, 0.5f, 0},  // keys turn twice as fast
        {0.2f, 0.5f, {0, 0}, Key::Left, 10, -0.25f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dead zone " << c.deadZone << " sensitivity "
                                        << c.sensitivity << " stick " << c.stick.x);
        InputConfig config = classic();
        config.stickDeadZone = c.deadZone;
        // Changes Horizontal alone, which is why the row with 0.6 on both stick axes expects 1
        // across but 0.5 up.
        config.axes[0].sensitivity = c.sensitivity;
        Configured w({}, config);
        ScriptedInput& s = *w.input().scripted();
        s.connectGamepad();
        s.setGamepadStick(c.stick);
        if (c.key != Key::None) s.pressKey(c.key);
        for (int i = 0; i < c.steps; ++i) w.step();
        EXPECT_NEAR(w.input().getAxis("Horizontal"), c.horizontal, 1e-5f);
        EXPECT_NEAR(w.input().getAxis("Vertical"), c.vertical, 1e-5f);
    }
}

TEST_F(InputTest, TriggersPressPastHalfWayAndFeedTheirAxisByHowFarPulled) {
    script.connectGamepad();
    script.setGamepadTriggers(0.3f, 0);
    steps(1);
    // Triggers have no dead zone applied: a pull of 0.3 moves the axis by 0.3. It is short of half
    // way, so the trigger does not yet count as a pressed button.
    EXPECT_NEAR(in.getAxis("Vertical"), -0.3f, 1e-5f);
    EXPECT_FALSE(in.getPadButton(PadButton::LeftTrigger));
    EXPECT_FALSE(in.getButton("Down"));
    script.pressPadButton(PadButton::RightTrigger);  // scripted: pulled all the way
    steps(1);
    // The left trigger is still at 0.3, and the two pulls are subtracted: 1 - 0.3 = 0.7.
    EXPECT_NEAR(in.getAxis("Vertical"), 0.7f, 1e-5f);
    EXPECT_TRUE(in.getPadButtonDown(PadButton::RightTrigger));
    EXPECT_TRUE(in.getButtonDown("Up"));
    EXPECT_TRUE(in.getButton("Fire1"));
    script.releasePadButton(PadButton::RightTrigger);
    steps(1);
    EXPECT_TRUE(in.getButtonUp("Fire1"));
}

TEST_F(InputTest, RebindingMovesAnActionToItsNewKeysAtOnce) {
    script.pressKey(Key::Space);
    steps(1);
    ASSERT_TRUE(in.getButtonDown("Jump"));
    InputConfig c = classic();
    c.action("Jump")->keys = {Key::LeftShift};
    c.action("Fire1")->keys = {Key::Space};
    // Space stays down across the change of bindings. Fire1 is therefore held on the next step,
    // but the key itself has no new edge to pass on.
    in.configure(c);
    steps(1);
    EXPECT_FALSE(in.getButton("Jump"));
    EXPECT_TRUE(in.getButton("Fire1"));
    EXPECT_FALSE(in.getButtonDown("Fire1"));  // held since before: no fresh press
    script.pressKey(Key::LeftShift);
    steps(1);
    EXPECT_TRUE(in.getButtonDown("Jump"));
    EXPECT_FALSE(in.getButton("Nonexistent"));
}

TEST_F(InputTest, RumbleSwitchedOffShakesNothingAndStopsAShakeUnderWay) {
    script.connectGamepad();
    // The pad has to be seen by a step before rumble() reaches it.
    steps(1);
    in.rumble(0.8f, 2);
    ASSERT_EQ(script.lastRumbleStrength(), 0.8f);
    InputConfig c = classic();
    c.rumble = false;
    in.configure(c);
    // No step runs between configure() and this check: switching rumble off stops the motor
    // straight away.
    EXPECT_EQ(script.lastRumbleStrength(), 0.0f);
    in.rumble(0.8f, 2);
    EXPECT_EQ(script.lastRumbleStrength(), 0.0f);
}

TEST_F(InputTest, LosingThePadInUseIsSeenOnceEvenWhenAnotherTakesOver) {
    struct Case {
        const char* what;
        bool reconnect;  // another pad takes over in the same step
    };
    for (Case c : {Case{"unplugged", false}, Case{"another takes over", true}}) {
        SCOPED_TRACE(c.what);
        script.connectGamepad();
        steps(1);
        EXPECT_FALSE(in.gamepadLost());
        script.disconnectGamepad();
        // Both events fall into the same step, so comparing only the connected state before and
        // after would show no change. The loss has to be reported separately.
        if (c.reconnect) script.connectGamepad();
        steps(1);
        EXPECT_TRUE(in.gamepadLost());
        EXPECT_EQ(in.gamepadConnected(), c.reconnect);
        steps(1);
        EXPECT_FALSE(in.gamepadLost());
        // Leaves the shared world without a pad, and the step uses up this loss so that the next
        // case starts from a clean state.
        script.disconnectGamepad();
        steps(1);
    }
}

}  // namespace
