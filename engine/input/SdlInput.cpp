/*
 * Translates SDL events into the engine's own keys, buttons, pixels and axis values, and pushes
 * them to the base backend as they arrive through handleEvent(). Positions come out in drawable
 * pixels with y up, whichever units SDL used. Opened controllers are kept in a list whose first
 * entry is the active pad: it takes the rumble, and when it is removed the next one takes over
 * from rest. Events without a counterpart here are dropped.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

Key keyFor(SDL_Keycode k) {
    // SDL uses the character codes of 'a' to 'z' and '0' to '9' for these keys, and Key lists them
    // in the same order, so an offset is enough: SDLK_c is 2 past SDLK_a and gives Key::C.
    // Reordering those runs in Key, or F1 to F12, would break the mapping.
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return Key::None;
    }
}

// SDL numbers the middle button before the right one; scripts use 0 left, 1 right, 2 middle.
int mouseButtonFor(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Extra buttons, such as the side ones, have no number here; handleEvent() drops them.
        default:
            return -1;
    }
}

// PadButton has no "none" value, so the result says whether `out` was set. The triggers are absent
// because SDL reports them as axes, which go through setTriggers().
bool padButtonFor(uint8_t b, PadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = PadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = PadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = PadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = PadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = PadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            out = PadButton::Guide;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            out = PadButton::LeftStick;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            out = PadButton::RightStick;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = PadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = PadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = PadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = PadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = PadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = PadButton::DpadRight;
            return true;
        default:
            return false;
    }
}

float axisValue(int16_t v) {
    // The range is lopsided: -32768 / 32767 falls just below -1, hence the clamp. A trigger runs
    // from 0 to 32767 and so gives 0 to 1.
    return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f);
}

SDL_GameController* controller(void* p) {
    return static_cast<SDL_GameController*>(p);
}

}  // namespace

SdlInput::SdlInput() {
    // Controllers already plugged in arrive as added-device events.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlInput::~SdlInput() {
    // Controllers are closed while their subsystem is still running.
    for (Pad& p : pads_) SDL_GameControllerClose(controller(p.controller));
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// If the window is unknown or has no size, the scale stays 1 and points are taken as pixels.
Vec2 SdlInput::toPixels(uint32_t windowId, int x, int y) const {
    // Mouse coordinates are in window points, which differ from drawable
    // pixels on scaled displays.
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = screenSize_.x / float(ww);
            sy = screenSize_.y / float(wh);
        }
    }
    // SDL counts rows from the top, so y is flipped within 0 to height - 1. With a window of 800
    // by 600 points and 1600 by 1200 pixels, the point (100, 50) becomes (200, 1099).
    return Vec2(float(x) * sx, screenSize_.y - 1 - float(y) * sy);
}

void SdlInput::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key keeps sending key-down events; only the first is a real press.
            if (e.key.repeat) break;
            Key k = keyFor(e.key.keysym.sym);
            if (k != Key::None) pushKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            setMousePosition(toPixels(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = mouseButtonFor(e.button.button);
            if (b < 0) break;
            // The button is pushed without a position, so the mouse is moved first to where the
            // click happened.
            setMousePosition(toPixels(e.button.windowID, e.button.x, e.button.y));
            // SDL can report one touch both as a finger and as a made-up mouse click; the flag
            // lets the two be told apart.
            pushMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, e.button.which == SDL_TOUCH_MOUSEID);
            break;
        }
        case SDL_MOUSEWHEEL: {
            float y = float(e.wheel.y);
            // With a flipped wheel direction SDL gives the opposite sign, so negating it restores
            // the usual one.
            addWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are normalised to the window, y down.
            Vec2 p(e.tfinger.x * screenSize_.x, (1 - e.tfinger.y) * screenSize_.y);
            // SDL's three finger events cover down, move and up; this backend produces no
            // FingerCancel.
            auto kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::FingerDown
                        : e.type == SDL_FINGERUP ? InputEvent::Kind::FingerUp
                                                 : InputEvent::Kind::FingerMove;
            pushFinger(kind, int64_t(e.tfinger.fingerId), p);
            break;
        }
        case SDL_TEXTINPUT:
            appendText(e.text.text);
            break;
        // `which` means two things: a device index when a pad is added, but an instance id when
        // one is removed. The two are not interchangeable.
        case SDL_CONTROLLERDEVICEADDED:
            openPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Input from pads other than the active one is ignored, so two pads cannot pull the
            // stick against each other.
            if (!isActive(e.caxis.which)) break;
            float v = axisValue(e.caxis.value);
            // Each event carries a single axis, so the other half of the stick is kept from its
            // last value; the triggers do the same.
            Vec2 s = stick();
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    setStick(Vec2(v, s.y));
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's stick is positive downwards. Pushed fully up it reads -32768, which
                    // becomes -1 and, negated, 1.
                    setStick(Vec2(s.x, -v));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    setTriggers(v, rightTrigger());
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    setTriggers(leftTrigger(), v);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b;
            // `b` has no value until padButtonFor() succeeds, so the tests must stay ahead of its
            // use.
            if (isActive(e.cbutton.which) && padButtonFor(e.cbutton.button, b))
                pushPadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        default:
            break;
    }
}

void SdlInput::openPad(int deviceIndex) {
    // A pad may be announced again after it was opened; comparing instance ids keeps it from being
    // listed and opened twice.
    int32_t instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& p : pads_)
        if (p.instance == instance) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    // Stores the instance id, which later axis, button and removal events carry. New pads go to
    // the back, so the one already active stays active.
    pads_.push_back(Pad{SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)), c});
    setGamepadConnected(true);
}

void SdlInput::closePad(int32_t instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(),
                           [&](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end()) return;
    // Must be worked out before the erase, which invalidates the iterator.
    bool wasActive = it == pads_.begin();
    SDL_GameControllerClose(controller(it->controller));
    pads_.erase(it);
    // Losing a waiting pad changes nothing for the game.
    if (!wasActive) return;
    // Forget the old pad's stick and buttons; the next pad starts from rest.
    setGamepadConnected(false);
    if (!pads_.empty()) setGamepadConnected(true);
}

void SdlInput::rumble(float strength, float seconds) {
    if (pads_.empty()) return;
    // Clamped first, as a value outside 0 to 1 would not fit 16 bits. Both motors get the same
    // level: a strength of 0.5 gives 32767. The duration goes to SDL in milliseconds, so 0.25
    // seconds is 250.
    auto level = Uint16(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    SDL_GameControllerRumble(controller(pads_.front().controller), level, level,
                             Uint32(seconds * 1000));
}

}  // namespace engine
