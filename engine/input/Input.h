// Player input as scripts read it (`world().input()`): named axes and
// buttons, keys, the mouse, touches, device tilt and a game pad, all as of
// the current step. poll() runs first in every step.
//
// Buttons and axes are the game's: configure() names its actions (each held
// by any of its keys or pad buttons; a trigger counts while pulled past half
// way) and its axes (−1..1), each made of a negative and a positive action and
// optionally a stick direction. An axis reads the one of these furthest from 0:
//   - its actions' keys and buttons, ramped: towards the pressed side at
//     3 per second times the axis's sensitivity, back to 0 at 3 per second
//     when released, and from the opposite side they snap to 0 first;
//   - its actions' triggers, by how far they are pulled (not ramped);
//   - its stick direction past the dead zone, rescaled to 0..1 beyond it and
//     times the sensitivity (not ramped).
// Fixed axes besides the game's:
//   "Mouse X", "Mouse Y"   mouse motion this step in pixels × 0.1 (y up)
//   "Mouse ScrollWheel"    wheel notches this step × 0.1 (away from the player is positive)
// Unknown axis or button names read as 0 / not pressed.
//
// Every discrete change is seen: the backend queues them and poll() applies
// at most one change per key, button or finger a step (later ones for the
// same key wait, others go ahead), so a press and release between two steps
// read as down in one step and up in the next.
//
// Platform::Phone emulates a phone: the left mouse button and pointer make a
// touch (as well as working as a mouse), and with no tilt sensor the tilt
// comes from, in this order of precedence: the mouse's horizontal offset from
// the screen centre while the right button is held; the "Horizontal" axis.
// Elsewhere only real fingers make touches and, with no sensor, the tilt
// reads zero.
#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputConfig.h"
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"
#include "engine/input/Touch.h"

namespace engine {

class World;
class ScriptedInput;

class Input {
  public:
    static constexpr int MAX_TOUCHES = 10;

    // Starts with a ScriptedInput backend (headless runs and tests).
    explicit Input(World& world);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void poll();

    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const;
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    // Takes effect at the next poll; held keys count at once.
    void configure(InputConfig config);
    const InputConfig& config() const { return config_; }

    bool getKey(Key k) const { return keys_[size_t(k)]; }
    bool getKeyDown(Key k) const { return keys_[size_t(k)] && !keysPrev_[size_t(k)]; }
    bool getKeyUp(Key k) const { return !keys_[size_t(k)] && keysPrev_[size_t(k)]; }

    // Pixels, origin bottom-left, y up.
    Vec2 mousePosition() const { return mousePosition_; }
    // 0 left, 1 right, 2 middle.
    bool getMouseButton(int b) const;
    bool getMouseButtonDown(int b) const;
    bool getMouseButtonUp(int b) const;
    // Wheel notches this step.
    float mouseScrollDelta() const { return wheel_; }

    int touchCount() const { return touchCount_; }
    const Touch& getTouch(int i) const { return touches_[size_t(i)]; }

    // Gravity as the device feels it, in g: x −1..1 as a phone held in
    // landscape tilts right / left, z about −1 lying at rest.
    Vec3 acceleration() const { return acceleration_; }

    // Text typed this step, for an input field.
    std::string_view inputString() const { return text_; }

    Platform platform() const;

    Vec2 screenSize() const { return screenSize_; }
    // The window calls this when it opens and when it is resized.
    void setScreenSize(int width, int height);

    bool gamepadConnected() const { return padConnected_; }
    // The pad in use was unplugged since the last step, even if another
    // pad took over at once.
    bool gamepadLost() const { return padLost_; }
    bool getPadButton(PadButton b) const { return pad_[size_t(b)]; }
    bool getPadButtonDown(PadButton b) const { return pad_[size_t(b)] && !padPrev_[size_t(b)]; }
    bool getPadButtonUp(PadButton b) const { return !pad_[size_t(b)] && padPrev_[size_t(b)]; }
    // strength 0..1; nothing happens without a pad, or with rumble off.
    void rumble(float strength, float seconds);

    void setBackend(std::unique_ptr<InputBackend> backend);
    InputBackend& backend() { return *backend_; }
    // The backend when it is scripted (or relays a scripted one), else null.
    ScriptedInput* scripted();

  private:
    enum class FixedAxis { MouseX, MouseY, ScrollWheel, None };
    struct AxisState {
        int negative = -1, positive = -1;  // indices into the actions
        float ramp = 0, raw = 0;           // of the keys and buttons
    };
    struct TouchSlot {
        int64_t finger = 0;    // the backend's id
        Vec2 stepStart{};      // position when the step began
        bool changed = false;  // began or ended this step
    };

    static FixedAxis fixedAxisNamed(std::string_view name);
    int actionNamed(std::string_view name) const;  // -1 when unknown
    void applyEvents(std::vector<InputEvent>& events);
    bool apply(const InputEvent& e);
    bool applyFinger(InputEvent::Kind kind, int64_t finger, Vec2 position);
    int findLiveTouch(int64_t finger) const;
    int freeFingerId() const;
    void beginStepTouches();
    void finishStepTouches();
    float axis(std::string_view name, bool raw) const;
    float stickOf(const AxisBinding& a) const;
    float triggersOf(const AxisState& a) const;
    bool heldByKeysOrButtons(const ActionBinding& a) const;
    void updateActions();
    void updateTilt();

    World& world_;
    std::unique_ptr<InputBackend> backend_;
    Vec2 screenSize_{1024, 768};

    std::bitset<KEY_COUNT> keys_, keysPrev_, keysChanged_;
    std::bitset<3> mouse_, mousePrev_, mouseChanged_;
    std::bitset<PAD_BUTTON_COUNT> pad_, padPrev_, padChanged_;
    InputConfig config_;
    // Per action: held this step and the last, and how far its triggers are pulled.
    std::vector<uint8_t> actions_, actionsPrev_;
    std::vector<float> actionTriggers_;
    std::vector<AxisState> axes_;  // as config_.axes
    bool padConnected_ = false, padLost_ = false;
    int padSession_ = 0, padLosses_ = 0;
    Vec2 stick_{};  // dead zone applied
    float leftTrigger_ = 0, rightTrigger_ = 0;

    Vec2 mousePosition_{}, mouseDelta_{};
    float wheel_ = 0;
    std::string text_;

    std::array<Touch, MAX_TOUCHES> touches_{};
    std::array<TouchSlot, MAX_TOUCHES> slots_{};
    int touchCount_ = 0;

    Vec3 acceleration_{};
};

}  // namespace engine
