/*
 * Collects what a device layer or script reports between two polls. Discrete changes join one
 * ordered queue, which the reader empties through events(), while positions and levels simply
 * overwrite the last value. Mouse motion, wheel and text add up until a take call hands them over
 * and clears them.
 */
#include "engine/input/InputBackend.h"

#include <algorithm>

namespace engine {

// Far more than a step ever sees; beyond it new events are dropped rather
// than letting a stalled game grow the queue.
static constexpr size_t MAX_EVENTS = 512;

InputBackend::InputBackend() {
    events_.reserve(MAX_EVENTS);
    text_.reserve(64);
}

Vec2 InputBackend::takeMouseDelta() {
    Vec2 d = mouseDelta_;
    mouseDelta_ = {};
    return d;
}

float InputBackend::takeWheel() {
    float w = wheel_;
    wheel_ = 0;
    return w;
}

void InputBackend::takeText(std::string& out) {
    out += text_;
    text_.clear();
}

// The reserved capacity equals the cap, so adding an event need not reallocate.
void InputBackend::push(const InputEvent& e) {
    if (events_.size() < MAX_EVENTS) events_.push_back(e);
}

void InputBackend::pushKey(Key key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.code = int(key);
    e.down = down;
    push(e);
}

void InputBackend::pushMouseButton(int button, bool down, bool fromTouch) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.code = button;
    e.down = down;
    e.fromTouch = fromTouch;
    // The position is stored with the press, so a touch made from it starts where the click
    // happened even if the pointer moves on before the poll.
    e.position = mousePosition_;
    push(e);
}

void InputBackend::setMousePosition(Vec2 pixels) {
    // Motion adds up: from 10 to 15 and back to 12 leaves a delta of 2.
    mouseDelta_ += pixels - mousePosition_;
    mousePosition_ = pixels;
}

void InputBackend::pushFinger(InputEvent::Kind kind, int64_t finger, Vec2 pixels) {
    // A dragging finger sends many moves a step; only the latest matters.
    if (kind == InputEvent::Kind::FingerMove && !events_.empty()) {
        // Only the newest event may be merged; reaching further back would move the finger ahead
        // of changes queued in between.
        InputEvent& last = events_.back();
        if (last.kind == kind && last.finger == finger) {
            last.position = pixels;
            return;
        }
    }
    InputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = pixels;
    push(e);
}

void InputBackend::setGamepadConnected(bool connected) {
    // Counts only a real loss, not a repeated disconnect report.
    if (padConnected_ && !connected) ++padLosses_;
    padConnected_ = connected;
    ++padSession_;
    if (connected) return;
    // An unplugged pad must not leave the car steering or the gun firing.
    stick_ = {};
    leftTrigger_ = rightTrigger_ = 0;
    // Presses still queued would otherwise be applied to the next pad.
    std::erase_if(events_,
                  [](const InputEvent& e) { return e.kind == InputEvent::Kind::PadButton; });
}

void InputBackend::setTriggers(float left, float right) {
    leftTrigger_ = std::clamp(left, 0.0f, 1.0f);
    rightTrigger_ = std::clamp(right, 0.0f, 1.0f);
}

void InputBackend::pushPadButton(PadButton button, bool down) {
    if (!padConnected_) return;
    // Triggers are levels, so no event is queued and the other trigger keeps its value.
    if (button == PadButton::LeftTrigger) return setTriggers(down ? 1 : 0, rightTrigger_);
    if (button == PadButton::RightTrigger) return setTriggers(leftTrigger_, down ? 1 : 0);
    InputEvent e;
    e.kind = InputEvent::Kind::PadButton;
    e.code = int(button);
    e.down = down;
    push(e);
}

}  // namespace engine
