// Where input comes from: a device layer (SDL) or a script (tests, the
// autopilot). A backend records discrete changes as ordered events and keeps
// the analog levels (mouse position, sticks, tilt); Input reads both once a
// step in poll().
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"

namespace engine {

class ScriptedInput;

class InputBackend {
  public:
    InputBackend();
    virtual ~InputBackend() = default;
    InputBackend(const InputBackend&) = delete;
    InputBackend& operator=(const InputBackend&) = delete;

    // Shakes the connected pad; nothing without one.
    virtual void rumble(float strength, float seconds) = 0;
    // Input calls this first in every poll: a backend that relays another
    // (a recording, a replay) brings itself up to date here.
    virtual void beginPoll() {}
    // This backend when it is scripted, or the scripted one it relays; else null.
    virtual ScriptedInput* scripted() { return nullptr; }

    // Read by Input. Events are oldest first; Input removes those it applied.
    std::vector<InputEvent>& events() { return events_; }
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 takeMouseDelta();
    float takeWheel();
    // Text typed since the last call, appended to `out` (which keeps its capacity).
    void takeText(std::string& out);
    bool gamepadConnected() const { return padConnected_; }
    // Changes whenever a pad is connected or disconnected, so that a pad
    // taking over from another starts with no buttons held.
    int padSession() const { return padSession_; }
    // Counts the pads unplugged while in use, so that a loss is seen even
    // when another pad takes over at once.
    int padLosses() const { return padLosses_; }
    Vec2 stick() const { return stick_; }  // left stick, -1..1, y up
    float leftTrigger() const { return leftTrigger_; }
    float rightTrigger() const { return rightTrigger_; }
    // A real tilt sensor's reading, when the device has one.
    const std::optional<Vec3>& sensorTilt() const { return sensorTilt_; }
    // Drawable size in pixels, for backends that report normalised positions.
    virtual void setScreenSize(Vec2 size) { screenSize_ = size; }

  protected:
    void pushKey(Key key, bool down);
    void pushMouseButton(int button, bool down, bool fromTouch = false);
    void setMousePosition(Vec2 pixels);
    // Position and motion exactly as another backend had them.
    void setMouse(Vec2 pixels, Vec2 delta) {
        mousePosition_ = pixels;
        mouseDelta_ = delta;
    }
    void addWheel(float notches) { wheel_ += notches; }
    void pushFinger(InputEvent::Kind kind, int64_t finger, Vec2 pixels);
    void appendText(std::string_view utf8) { text_ += utf8; }
    void setGamepadConnected(bool connected);
    void setStick(Vec2 s) { stick_ = s; }
    void setTriggers(float left, float right);
    // A trigger "pressed" is pulled all the way, "released" let go.
    void pushPadButton(PadButton button, bool down);
    void setSensorTilt(std::optional<Vec3> tilt) { sensorTilt_ = tilt; }

    Vec2 screenSize_{1024, 768};

  private:
    void push(const InputEvent& e);

    std::vector<InputEvent> events_;
    Vec2 mousePosition_{};
    Vec2 mouseDelta_{};
    float wheel_ = 0;
    std::string text_;
    bool padConnected_ = false;
    int padSession_ = 0;
    int padLosses_ = 0;
    Vec2 stick_{};
    float leftTrigger_ = 0, rightTrigger_ = 0;
    std::optional<Vec3> sensorTilt_;
};

}  // namespace engine
