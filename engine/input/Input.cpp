/*
 * Turns a backend's queued changes and analog levels into one snapshot of input per step. poll()
 * saves the held bits as the previous step's, applies the queue, reads the levels, then works out
 * touches, actions, axes and tilt, in that order because later stages read earlier results. The
 * getters only look at what is stored, so their answers agree with each other within a step. Down
 * and up queries compare the current bits with the saved ones. Touches live in two parallel
 * arrays, one public and one for bookkeeping, whose entries must move together.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

namespace {

constexpr float AXIS_SPEED = 3;    // per second, towards a pressed direction
constexpr float AXIS_GRAVITY = 3;  // per second, back to rest
constexpr float TRIGGER_PRESSED = 0.5f;
constexpr float MOUSE_AXIS_SCALE = 0.1f;
// The backend id of the phone emulation's mouse finger; real ids never reach it.
constexpr int64_t MOUSE_FINGER = std::numeric_limits<int64_t>::min();

// Lands exactly on the target once it is within maxDelta, so a value never overshoots and swings
// around it.
float moveTowards(float value, float target, float maxDelta) {
    if (std::fabs(target - value) <= maxDelta) return target;
    return value + (target > value ? maxDelta : -maxDelta);
}

// At speed 3 and dt 0.1, -0.5 heading for 1 snaps to 0 and returns 0.3; released at 0.2, it
// returns 0.
float ramp(float value, float target, float speed, float dt) {
    if (target == 0) return moveTowards(value, 0, AXIS_GRAVITY * dt);
    if (value * target < 0) value = 0;  // reversing starts from rest
    return moveTowards(value, target, speed * dt);
}

// Rescaling makes the output start from 0 at the zone's edge instead of jumping: with zone 0.2,
// -0.6 gives 0.4 / 0.8, so -0.5. The zone must stay below 1 or the division fails; configure()
// caps it at 0.95.
float deadZone(float v, float zone) {
    float a = std::fabs(v);
    if (a <= zone) return 0;
    return std::copysign(std::min(1.0f, (a - zone) / (1 - zone)), v);
}

// A tie keeps `a`, so opposite inputs of equal size do not cancel: the first one wins.
float furthest(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

bool ended(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

}  // namespace

Input::Input(World& world) : world_(world), backend_(std::make_unique<ScriptedInput>()) {
    text_.reserve(64);
}

Input::~Input() = default;

Platform Input::platform() const {
    return world_.platform();
}

// The size is kept here as well, so that setBackend() can pass it to a backend installed later.
void Input::setScreenSize(int width, int height) {
    screenSize_ = Vec2(float(width), float(height));
    backend_->setScreenSize(screenSize_);
}

void Input::setBackend(std::unique_ptr<InputBackend> backend) {
    backend_ = std::move(backend);
    backend_->setScreenSize(screenSize_);
    // Releases for whatever the old backend held will not come from the new one, so nothing may
    // stay held across the swap.
    keys_.reset();
    mouse_.reset();
    pad_.reset();
    padSession_ = backend_->padSession();
    touchCount_ = 0;
}

void Input::configure(InputConfig config) {
    config_ = std::move(config);
    config_.stickDeadZone = std::clamp(config_.stickDeadZone, 0.0f, 0.95f);
    for (ActionBinding& a : config_.actions) {
        // heldByKeysOrButtons() indexes the bitsets with these codes unchecked, so codes past the
        // end are dropped here.
        std::erase_if(a.keys, [](Key k) { return k == Key::None || int(k) >= KEY_COUNT; });
        std::erase_if(a.padButtons, [](PadButton p) { return int(p) >= PAD_BUTTON_COUNT; });
    }
    size_t n = config_.actions.size();
    actions_.assign(n, 0);
    actionsPrev_.assign(n, 0);
    actionTriggers_.assign(n, 0);
    axes_.clear();
    // Names become indices once, so poll() needs no string searches. An unknown name becomes -1,
    // which later reads as not held. Every ramp restarts at 0.
    for (const AxisBinding& a : config_.axes)
        axes_.push_back({actionNamed(a.negative), actionNamed(a.positive)});
    updateActions();
    actionsPrev_ = actions_;  // what is held now is not a fresh press
    // Switching rumble off stops one under way.
    if (!config_.rumble) backend_->rumble(0, 0);
}

ScriptedInput* Input::scripted() {
    return backend_->scripted();
}

// Out-of-range arguments are limited, not refused: strength 1.5 becomes 1 and negative seconds
// become 0.
void Input::rumble(float strength, float seconds) {
    if (!config_.rumble) return;
    backend_->rumble(std::clamp(strength, 0.0f, 1.0f), std::max(seconds, 0.0f));
}

// Buttons come as plain ints, so the three mouse queries check the range themselves and answer
// false outside 0..2.
bool Input::getMouseButton(int b) const {
    return b >= 0 && b < 3 && mouse_[size_t(b)];
}
bool Input::getMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && mouse_[size_t(b)] && !mousePrev_[size_t(b)];
}
bool Input::getMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && !mouse_[size_t(b)] && mousePrev_[size_t(b)];
}

void Input::poll() {
    // These copies must be taken before any event is applied, or no press or release would show as
    // a difference.
    keysPrev_ = keys_;
    mousePrev_ = mouse_;
    padPrev_ = pad_;
    actionsPrev_ = actions_;
    keysChanged_.reset();
    mouseChanged_.reset();
    padChanged_.reset();
    // Must precede applyEvents(): it drops the touches that ended last step and notes where the
    // others start.
    beginStepTouches();

    InputBackend& b = *backend_;
    b.beginPoll();
    // Read before the events, because apply() discards pad buttons while no pad is connected.
    padConnected_ = b.gamepadConnected();
    // Comparing counts catches a pad that was unplugged and replaced between two polls, when the
    // connected flag looks unchanged.
    padLost_ = b.padLosses() != padLosses_;
    padLosses_ = b.padLosses();
    // Cleared before the events are applied, so the new pad's own presses survive. padPrev_ still
    // has the old bits, so those buttons read as released this step.
    if (b.padSession() != padSession_ || !padConnected_) pad_.reset();
    padSession_ = b.padSession();
    applyEvents(b.events());

    mousePosition_ = b.mousePosition();
    mouseDelta_ = b.takeMouseDelta();
    wheel_ = b.takeWheel();
    // takeText() appends, so last step's text has to go first.
    text_.clear();
    b.takeText(text_);
    Vec2 s = b.stick();
    stick_ = Vec2(deadZone(s.x, config_.stickDeadZone), deadZone(s.y, config_.stickDeadZone));
    leftTrigger_ = b.leftTrigger();
    rightTrigger_ = b.rightTrigger();
    // Triggers arrive as levels, so their button bits are set here directly and not through the
    // event queue.
    pad_[size_t(PadButton::LeftTrigger)] = leftTrigger_ > TRIGGER_PRESSED;
    pad_[size_t(PadButton::RightTrigger)] = rightTrigger_ > TRIGGER_PRESSED;
    // Needs the mouse position read above, which an emulated touch follows.
    finishStepTouches();

    updateActions();
    // Unscaled time keeps axes ramping at the same rate when game time is slowed or stopped.
    float dt = world_.time().unscaledDeltaTime;
    for (size_t i = 0; i < axes_.size(); ++i) {
        AxisState& a = axes_[i];
        auto held = [&](int action) {
            return action >= 0 && heldByKeysOrButtons(config_.actions[size_t(action)]);
        };
        // Holding both sides gives 0, so the ramp falls back to rest.
        a.raw = float(held(a.positive)) - float(held(a.negative));
        a.ramp = ramp(a.ramp, a.raw, AXIS_SPEED * config_.axes[i].sensitivity, dt);
    }
    // Comes last because the tilt may be taken from the "Horizontal" axis just ramped.
    updateTilt();
}

// Changes are applied in order. One that would change a key, button or finger
// a second time this step waits for the next step, and so does everything
// after it for the same key, button or finger; other changes go ahead.
void Input::applyEvents(std::vector<InputEvent>& events) {
    // These blocks last for this call only; the next step starts with none.
    std::bitset<KEY_COUNT> keysBlocked;
    std::bitset<3> mouseBlocked;
    std::bitset<PAD_BUTTON_COUNT> padBlocked;
    // Finger ids can be any 64-bit value, so they are listed rather than used as bit indices. When
    // the list is full, everything later waits, which keeps the order at the cost of a delay.
    std::array<int64_t, 16> fingersBlocked;
    size_t fingersBlockedCount = 0;
    bool allBlocked = false;

    auto blocked = [&](const InputEvent& e) -> bool {
        if (allBlocked) return true;
        size_t c = size_t(e.code);
        switch (e.kind) {
            case InputEvent::Kind::Key:
                return c < keysBlocked.size() && keysBlocked[c];
            case InputEvent::Kind::MouseButton:
                return c < mouseBlocked.size() && mouseBlocked[c];
            case InputEvent::Kind::PadButton:
                return c < padBlocked.size() && padBlocked[c];
            default:
                for (size_t i = 0; i < fingersBlockedCount; ++i)
                    if (fingersBlocked[i] == e.finger) return true;
                return false;
        }
    };
    auto block = [&](const InputEvent& e) {
        size_t c = size_t(e.code);
        switch (e.kind) {
            case InputEvent::Kind::Key:
                keysBlocked[c] = true;
                break;
            case InputEvent::Kind::MouseButton:
                mouseBlocked[c] = true;
                break;
            case InputEvent::Kind::PadButton:
                padBlocked[c] = true;
                break;
            default:
                if (fingersBlockedCount == fingersBlocked.size())
                    allBlocked = true;
                else
                    fingersBlocked[fingersBlockedCount++] = e.finger;
                break;
        }
    };

    // Waiting events are packed to the front in their order. From A down, A up, B down, both downs
    // are applied and A up is left for the next step.
    size_t kept = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        // The block is tested before apply() because of runs such as down, up, down. With the up
        // waiting, the second down would look like a repeat and be swallowed, and the key would
        // end up released while still held.
        if (blocked(e) || !apply(e)) {
            block(e);
            events[kept++] = e;
        }
    }
    events.resize(kept);
}

// Returns true when the event is finished with, ignored ones included, and false when it must wait
// for the next step.
bool Input::apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Key: {
            size_t k = size_t(e.code);
            // Repeats and codes out of range count as done, so they never clog the queue. A
            // negative code turns into a huge size_t and is caught by the same test.
            if (k == 0 || k >= size_t(KEY_COUNT) || keys_[k] == e.down) return true;
            if (keysChanged_[k]) return false;
            keys_[k] = e.down;
            keysChanged_[k] = true;
            return true;
        }
        case InputEvent::Kind::MouseButton: {
            size_t m = size_t(e.code);
            if (m >= 3 || mouse_[m] == e.down) return true;
            if (mouseChanged_[m]) return false;
            // Fingers already make their own touches; only the real mouse is emulated.
            bool asTouch = m == 0 && !e.fromTouch && isPhone(platform());
            auto kind = e.down ? InputEvent::Kind::FingerDown : InputEvent::Kind::FingerUp;
            // The touch goes first: if it has to wait, the button bits are still untouched and
            // both are tried again together.
            if (asTouch && !applyFinger(kind, MOUSE_FINGER, e.position)) return false;
            mouse_[m] = e.down;
            mouseChanged_[m] = true;
            return true;
        }
        case InputEvent::Kind::PadButton: {
            size_t p = size_t(e.code);
            if (!padConnected_ || p >= size_t(PAD_BUTTON_COUNT) || pad_[p] == e.down) return true;
            if (padChanged_[p]) return false;
            pad_[p] = e.down;
            padChanged_[p] = true;
            return true;
        }
        default:
            return applyFinger(e.kind, e.finger, e.position);
    }
}

bool Input::applyFinger(InputEvent::Kind kind, int64_t finger, Vec2 position) {
    int i = findLiveTouch(finger);
    switch (kind) {
        case InputEvent::Kind::FingerDown: {
            // A second down for a finger already touching only moves it, so one finger never holds
            // two live touches.
            if (i >= 0) {
                touches_[size_t(i)].position = position;
                return true;
            }
            // The ignored finger's later moves and lift find no live touch and are dropped as
            // well.
            if (touchCount_ == MAX_TOUCHES) return true;  // more fingers than we track
            // The id is chosen before touchCount_ grows, or the stale entry in the new place would
            // count as used.
            int id = freeFingerId();
            size_t n = size_t(touchCount_++);
            touches_[n] = Touch{id, position, Vec2(0), TouchPhase::Began};
            slots_[n] = TouchSlot{finger, position, true};
            return true;
        }
        case InputEvent::Kind::FingerMove:
            if (i >= 0) touches_[size_t(i)].position = position;
            return true;
        case InputEvent::Kind::FingerUp:
        case InputEvent::Kind::FingerCancel: {
            if (i < 0) return true;
            if (slots_[size_t(i)].changed) return false;  // began this step: end it next step
            Touch& t = touches_[size_t(i)];
            t.phase = kind == InputEvent::Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            t.position = position;
            slots_[size_t(i)].changed = true;
            return true;
        }
        default:
            return true;
    }
}

// Ended touches stay listed until the next step, so they are skipped here: they can no longer move
// or end again.
int Input::findLiveTouch(int64_t finger) const {
    for (int i = 0; i < touchCount_; ++i)
        if (slots_[size_t(i)].finger == finger && !ended(touches_[size_t(i)].phase)) return i;
    return -1;
}

// Gives the lowest id not listed: with 0, 1 and 3 in use, 2. A touch that ended this step still
// holds its id.
int Input::freeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (int i = 0; i < touchCount_; ++i) used = used || touches_[size_t(i)].fingerId == id;
        if (!used) return id;
    }
}

// Closes the gaps left by ended touches and keeps the rest in order. Resetting stepStart makes
// each delta cover one step only.
void Input::beginStepTouches() {
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        if (ended(touches_[size_t(i)].phase)) continue;
        touches_[size_t(kept)] = touches_[size_t(i)];
        slots_[size_t(kept)] = slots_[size_t(i)];
        slots_[size_t(kept)].stepStart = touches_[size_t(kept)].position;
        slots_[size_t(kept)].changed = false;
        ++kept;
    }
    touchCount_ = kept;
}

void Input::finishStepTouches() {
    int m = findLiveTouch(MOUSE_FINGER);
    if (m >= 0) {
        Touch& t = touches_[size_t(m)];
        // Pointer motion queues no finger events, so the emulated touch is moved here. If
        // emulation stops in the very step the touch began, it still shows Began and is cancelled
        // one step later.
        if (isPhone(platform())) {
            t.position = mousePosition_;
        } else if (!slots_[size_t(m)].changed) {
            t.phase = TouchPhase::Canceled;  // the phone emulation was switched off
            slots_[size_t(m)].changed = true;
        }
    }
    for (int i = 0; i < touchCount_; ++i) {
        Touch& t = touches_[size_t(i)];
        const TouchSlot& s = slots_[size_t(i)];
        // A finger that lands at 100 and slides to 130 within the step reports Began at 130 with
        // no delta. Moving to 150 in the next step then gives 20.
        if (t.phase == TouchPhase::Began && s.changed) {
            t.deltaPosition = Vec2(0);
            continue;
        }
        t.deltaPosition = t.position - s.stepStart;
        // A touch marked changed at this point has ended, so it keeps that phase but still reports
        // its last movement.
        if (!s.changed)
            t.phase = t.deltaPosition != Vec2(0) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

// Triggers are left out because axes read them by amount; counted here, one pulled to 0.6 would
// drive its axis to a full 1.
bool Input::heldByKeysOrButtons(const ActionBinding& a) const {
    for (Key k : a.keys)
        if (keys_[size_t(k)]) return true;
    for (PadButton p : a.padButtons)
        if (!isTrigger(p) && pad_[size_t(p)]) return true;
    return false;
}

void Input::updateActions() {
    for (size_t i = 0; i < config_.actions.size(); ++i) {
        const ActionBinding& a = config_.actions[i];
        float pulled = 0;
        for (PadButton p : a.padButtons) {
            if (p == PadButton::LeftTrigger) pulled = std::max(pulled, leftTrigger_);
            if (p == PadButton::RightTrigger) pulled = std::max(pulled, rightTrigger_);
        }
        // The strongest of the action's triggers is kept for triggersOf(). Exactly half way does
        // not yet count as pressed.
        actionTriggers_[i] = pulled;
        actions_[i] = heldByKeysOrButtons(a) || pulled > TRIGGER_PRESSED;
    }
}

// Sensitivity can push the value past the end, hence the clamp: 0.6 times 3 gives 1.
float Input::stickOf(const AxisBinding& a) const {
    float v = a.stick == StickAxis::LeftX ? stick_.x : a.stick == StickAxis::LeftY ? stick_.y : 0;
    return std::clamp(v * a.sensitivity, -1.0f, 1.0f);
}

// Opposing triggers subtract: 0.8 on the positive side and 0.3 on the negative give 0.5.
float Input::triggersOf(const AxisState& a) const {
    auto pulled = [&](int action) { return action >= 0 ? actionTriggers_[size_t(action)] : 0; };
    return pulled(a.positive) - pulled(a.negative);
}

float Input::axis(std::string_view name, bool raw) const {
    // Fixed names are matched first, so a game axis with the same name is never reached.
    switch (fixedAxisNamed(name)) {
        case FixedAxis::MouseX:
            return mouseDelta_.x * MOUSE_AXIS_SCALE;
        case FixedAxis::MouseY:
            return mouseDelta_.y * MOUSE_AXIS_SCALE;
        case FixedAxis::ScrollWheel:
            return wheel_ * MOUSE_AXIS_SCALE;
        case FixedAxis::None:
            break;
    }
    for (size_t i = 0; i < axes_.size(); ++i) {
        if (config_.axes[i].name != name) continue;
        const AxisState& a = axes_[i];
        // `raw` changes only the keys' share. With a ramp of 0.3, stick at -0.7 and triggers at
        // 0.5, the result is -0.7.
        return furthest(furthest(raw ? a.raw : a.ramp, stickOf(config_.axes[i])), triggersOf(a));
    }
    return 0;
}

Input::FixedAxis Input::fixedAxisNamed(std::string_view name) {
    if (name == "Mouse X") return FixedAxis::MouseX;
    if (name == "Mouse Y") return FixedAxis::MouseY;
    if (name == "Mouse ScrollWheel") return FixedAxis::ScrollWheel;
    return FixedAxis::None;
}

// The first match wins when names repeat.
int Input::actionNamed(std::string_view name) const {
    for (size_t i = 0; i < config_.actions.size(); ++i)
        if (config_.actions[i].name == name) return int(i);
    return -1;
}

float Input::getAxis(std::string_view name) const {
    return axis(name, false);
}
float Input::getAxisRaw(std::string_view name) const {
    return axis(name, true);
}

bool Input::getButton(std::string_view name) const {
    int b = actionNamed(name);
    return b >= 0 && actions_[size_t(b)];
}
bool Input::getButtonDown(std::string_view name) const {
    int b = actionNamed(name);
    return b >= 0 && actions_[size_t(b)] && !actionsPrev_[size_t(b)];
}
bool Input::getButtonUp(std::string_view name) const {
    int b = actionNamed(name);
    return b >= 0 && !actions_[size_t(b)] && actionsPrev_[size_t(b)];
}

void Input::updateTilt() {
    // A real reading is used on every platform, ahead of any emulation.
    if (const auto& sensor = backend_->sensorTilt()) {
        acceleration_ = *sensor;
        return;
    }
    if (!isPhone(platform())) {
        acceleration_ = Vec3(0);
        return;
    }
    float x;
    if (mouse_[1]) {
        // The floor of 1 avoids dividing by zero when the width is 0. At width 1024, a pointer at
        // 768 gives (768 - 512) / 512, so 0.5.
        float half = std::max(1.0f, screenSize_.x * 0.5f);
        x = std::clamp((mousePosition_.x - half) / half, -1.0f, 1.0f);
    } else {
        x = axis("Horizontal", false);
    }
    // z completes a vector of length 1, as gravity at rest would read: x 0.6 gives z -0.8, and x 0
    // gives -1.
    acceleration_ = Vec3(x, 0, -std::sqrt(std::max(0.0f, 1 - x * x)));
}

}  // namespace engine
