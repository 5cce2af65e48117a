// Input played by code: tests and the autopilot press keys, move the mouse,
// touch the screen, tilt the device and use a virtual game pad. Changes made
// between two steps are seen at the next poll, in the order they were made.
#pragma once

#include <string_view>

#include "engine/input/InputBackend.h"

namespace engine {

class ScriptedInput : public InputBackend {
  public:
    void pressKey(Key key) { pushKey(key, true); }
    void releaseKey(Key key) { pushKey(key, false); }

    // Pixels, origin bottom-left, y up.
    void moveMouse(Vec2 position) { setMousePosition(position); }
    void pressMouse(int button = 0) { pushMouseButton(button, true); }
    void releaseMouse(int button = 0) { pushMouseButton(button, false); }
    void scroll(float notches) { addWheel(notches); }

    // `finger` is any id the caller likes, unique while the finger is down.
    void beginTouch(int64_t finger, Vec2 position) {
        pushFinger(InputEvent::Kind::FingerDown, finger, position);
    }
    void moveTouch(int64_t finger, Vec2 position) {
        pushFinger(InputEvent::Kind::FingerMove, finger, position);
    }
    void endTouch(int64_t finger, Vec2 position) {
        pushFinger(InputEvent::Kind::FingerUp, finger, position);
    }
    void cancelTouch(int64_t finger, Vec2 position) {
        pushFinger(InputEvent::Kind::FingerCancel, finger, position);
    }

    // As a tilt sensor would read it; clearTilt() leaves tilt to the emulation.
    void setTilt(Vec3 acceleration) { setSensorTilt(acceleration); }
    void clearTilt() { setSensorTilt(std::nullopt); }

    void type(std::string_view text) { appendText(text); }

    void connectGamepad() { setGamepadConnected(true); }
    void disconnectGamepad() { setGamepadConnected(false); }
    void setGamepadStick(Vec2 stick) { setStick(stick); }
    void setGamepadTriggers(float left, float right) { setTriggers(left, right); }
    void pressPadButton(PadButton b) { pushPadButton(b, true); }
    void releasePadButton(PadButton b) { pushPadButton(b, false); }

    // The last rumble a connected pad took (strength 0 when none did).
    float lastRumbleStrength() const { return rumbleStrength_; }
    float lastRumbleSeconds() const { return rumbleSeconds_; }
    void rumble(float strength, float seconds) override;
    ScriptedInput* scripted() override { return this; }

  private:
    float rumbleStrength_ = 0, rumbleSeconds_ = 0;
};

}  // namespace engine
