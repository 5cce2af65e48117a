// A recording played back: every kind of input a step can see (keys, the
// mouse and its touch on a phone, fingers, the pad, tilt, text, the wheel),
// with the focus, screen size and real time, reaches Input of a second world
// exactly as it reached the first, step by step, through the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/RecordingInput.h"
#include "engine/input/ReplayInput.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {

// What the game can read of Input and the world around it after a step.
std::string seen(World& w) {
    Input& in = w.input();
    std::ostringstream s;
    for (int k = 1; k < KEY_COUNT; ++k)
        if (in.getKey(Key(k))) s << "k" << k << (in.getKeyDown(Key(k)) ? "!" : "") << " ";
    s << "mouse " << in.mousePosition().x << "," << in.mousePosition().y << " "
      << in.getMouseButton(0) << in.getMouseButton(1) << " wheel " << in.mouseScrollDelta() << " x "
      << in.getAxis("Mouse X") << " text [" << in.inputString() << "]";
    for (int t = 0; t < in.touchCount(); ++t) {
        const Touch& touch = in.getTouch(t);
        s << " touch" << touch.fingerId << " " << int(touch.phase) << " " << touch.position.x << ","
          << touch.position.y;
    }
    s << " pad " << in.gamepadConnected() << in.getPadButton(PadButton::A) << " h "
      << in.getAxis("Horizontal") << " v " << in.getAxis("Vertical") << " fire "
      << in.getButton("Fire1") << " tilt " << in.acceleration().x << " screen " << in.screenSize().x
      << "x" << in.screenSize().y << " focus " << w.focused() << " real "
      << w.time().realtimeSinceStartup;
    return s.str();
}

using Play = std::function<void(World&, ScriptedInput&)>;

TEST(InputReplay, EveryKindOfInputPlaysBackStepByStep) {
    // One change (or a few) a step; empty steps between them keep the levels.
    const std::vector<Play> script = {
        [](World& w, ScriptedInput& in) {
            w.input().setScreenSize(960, 540);
            in.pressKey(Key::Up);
            in.pressKey(Key::Left);
        },
        [](World&, ScriptedInput& in) { in.releaseKey(Key::Left); },
        [](World&, ScriptedInput& in) {
            in.moveMouse({120.5f, 300.25f});
            in.pressMouse(0);
            in.releaseMouse(0);  // the same step: seen down, then up a step later
        },
        [](World&, ScriptedInput& in) {
            in.beginTouch(9, {500, 200});
            in.moveTouch(9, {510, 190});
        },
        [](World&, ScriptedInput& in) {
            in.endTouch(9, {520, 180});
            in.beginTouch(-4, {10, 10});
        },
        [](World&, ScriptedInput& in) {
            in.cancelTouch(-4, {11, 10});
            in.type("a b%\n");
            in.scroll(-2);
        },
        [](World&, ScriptedInput& in) {
            in.connectGamepad();
            in.pressPadButton(PadButton::A);
            in.setGamepadStick({0.7f, -0.3f});
            in.setGamepadTriggers(0.1f, 0.9f);
        },
        [](World&, ScriptedInput& in) {
            in.pressPadButton(PadButton::DpadLeft);
            in.disconnectGamepad();
            in.setTilt({0.25f, 0, -0.9f});
        },
        [](World& w, ScriptedInput& in) {
            in.clearTilt();
            in.pressMouse(1);
            in.moveMouse({900, 20});
            w.setFocused(false);
            w.input().setScreenSize(1280, 720);
        },
        [](World& w, ScriptedInput& in) {
            w.setFocused(true);
            in.releaseMouse(1);
            in.releaseKey(Key::Up);
        },
    };
    const int STEPS = int(script.size()) * 3 + 2;
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("bendway-input-replay-" + std::to_string(::getpid()));
    std::vector<std::string> recorded;
    {
        World w{WorldOptions{.platform = Platform::Phone}};
        // Real time as a window's clock gives it: one frame dropped.
        w.time().realClock = [&t = w.time()] {
            return t.realtimeSinceStartup + STEP_SECONDS * (t.frameCount == 7 ? 2 : 1);
        };
        w.input().setBackend(
            std::make_unique<RecordingInput>(w, std::make_unique<ScriptedInput>(), "", "", 0));
        ScriptedInput& in = *w.input().scripted();
        for (int i = 0; i < STEPS; ++i) {
            if (i % 3 == 0 && size_t(i / 3) < script.size()) script[size_t(i / 3)](w, in);
            w.step();
            recorded.push_back(seen(w));
        }
        std::string problem;
        ASSERT_TRUE(dynamic_cast<RecordingInput&>(w.input().backend()).save(file, &problem))
            << problem;
    }
    std::ifstream in(file);
    int line = 0;
    Tape tape;
    std::string problem;
    ASSERT_TRUE(readTape(in, line, tape, problem)) << problem;
    std::filesystem::remove(file);
    EXPECT_EQ(tape.length, STEPS);

    World w{WorldOptions{.platform = Platform::Phone}};
    w.input().setBackend(std::make_unique<ReplayInput>(
        w, std::move(tape), [&w](Vec2 s) { w.input().setScreenSize(int(s.x), int(s.y)); }));
    for (int i = 0; i < STEPS; ++i) {
        w.step();
        EXPECT_EQ(seen(w), recorded[size_t(i)]) << "step " << i + 1;
    }
}

}  // namespace
