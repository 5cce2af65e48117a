/*
 * Keeps the player's control settings in the preference store and builds the input configuration
 * from them. The ACTIONS table supplies the names, labels and defaults, and its order carries
 * through to the loaded configuration, so an index means the same action in both. The store
 * functions write single values, load reads them all back and replaces unusable bindings, and
 * apply hands the result to the input. A stored change therefore reaches the input only once apply
 * is called.
 */
#include "game/controls/RaceControls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace bendway::controls {

using engine::Key;
using engine::PadButton;

namespace {

// The defaults must be bindable and differ from each other in both columns, because load falls
// back to them without checking again.
constexpr std::array<Action, 8> ACTIONS = {{
    {THROTTLE, "THROTTLE", Key::Up, PadButton::RightTrigger},
    {BRAKE, "BRAKE / REVERSE", Key::Down, PadButton::LeftTrigger},
    {STEER_LEFT, "STEER LEFT", Key::Left, PadButton::DpadLeft},
    {STEER_RIGHT, "STEER RIGHT", Key::Right, PadButton::DpadRight},
    {NITRO, "NITRO", Key::LeftShift, PadButton::B},
    {PAINT, "PAINT", Key::C, PadButton::Y},
    {FIRE, "FIRE", Key::LeftControl, PadButton::A},
    {PAUSE, "PAUSE", Key::P, PadButton::Start},
}};

std::string keyKey(const char* action) {
    return std::string(keys::CONTROL_KEY) + action;
}
std::string padKey(const char* action) {
    return std::string(keys::CONTROL_PAD_BUTTON) + action;
}

// The stored key (or button) of an action when the player may bind it, else the default.
Key storedKey(const engine::PrefStore& prefs, const Action& a) {
    // The default doubles as the value for a missing entry, so an action never rebound takes the
    // same path as a stored one.
    Key k = Key(keys::readInt(prefs, keyKey(a.name), int(a.key)));
    return bindable(k) ? k : a.key;
}
PadButton storedPadButton(const engine::PrefStore& prefs, const Action& a) {
    PadButton b = PadButton(keys::readInt(prefs, padKey(a.name), int(a.padButton)));
    return bindable(b) ? b : a.padButton;
}

// True when no two actions share a first key (or pad button).
template <typename Get>
bool distinct(const engine::InputConfig& c, Get get) {
    // Compares each pair once, which is 28 comparisons for eight actions.
    for (size_t i = 0; i < c.actions.size(); ++i)
        for (size_t j = i + 1; j < c.actions.size(); ++j)
            if (get(c.actions[i]) == get(c.actions[j])) return false;
    return true;
}

}  // namespace

std::span<const Action> actions() {
    return ACTIONS;
}

const Action* actionNamed(std::string_view name) {
    for (const Action& a : ACTIONS)
        if (name == a.name) return &a;
    return nullptr;
}

float Range::clamp(float v) const {
    // Infinity and NaN give the standard value, since std::clamp would let NaN through. Both
    // ranges end on a whole step, so rounding after the clamp does not leave the range.
    return std::isfinite(v) ? onStep(std::clamp(v, min, max)) : standard;
}

float Range::onStep(float v) const {
    // Steps are counted from min, not from zero: for the dead zone, 0.27 is 4.4 steps above 0.05,
    // rounds to 4 and becomes 0.25.
    return min + std::round((v - min) / step) * step;
}

bool bindable(Key key) {
    return key != Key::None && int(key) < engine::KEY_COUNT && key != Key::Escape &&
           key != Key::F1 && key != Key::F11;
}

bool bindable(PadButton button) {
    return int(button) < engine::PAD_BUTTON_COUNT && button != PadButton::Back &&
           button != PadButton::Guide;
}

engine::InputConfig load(const engine::PrefStore& prefs) {
    engine::InputConfig c;
    for (const Action& a : ACTIONS) {
        c.actions.push_back({a.name, {storedKey(prefs, a)}, {storedPadButton(prefs, a)}});
    }
    // A store that would leave two actions on one key (a run cut short in the
    // middle of a swap) gives the player the defaults rather than a dead key.
    if (!distinct(c, [](const engine::ActionBinding& a) { return a.keys[0]; }))
        for (size_t i = 0; i < ACTIONS.size(); ++i) c.actions[i].keys = {ACTIONS[i].key};
    // Keys and pad buttons are judged separately, so a clash among the buttons resets all eight
    // buttons and leaves the player's keys as they are.
    if (!distinct(c, [](const engine::ActionBinding& a) { return a.padButtons[0]; }))
        for (size_t i = 0; i < ACTIONS.size(); ++i)
            c.actions[i].padButtons = {ACTIONS[i].padButton};

    // The store keeps the value in the slider's bounds; a hand-made one between
    // steps goes onto the nearest.
    float sensitivity = SENSITIVITY.onStep(
        keys::readFloat(prefs, keys::STEERING_SENSITIVITY, SENSITIVITY.standard));
    c.axes = {{STEERING, STEER_LEFT, STEER_RIGHT, engine::StickAxis::LeftX, sensitivity},
              {PEDALS, BRAKE, THROTTLE, engine::StickAxis::LeftY}};
    c.stickDeadZone =
        DEAD_ZONE.onStep(keys::readFloat(prefs, keys::STICK_DEAD_ZONE, DEAD_ZONE.standard));
    // A missing entry reads as 1, so rumble is on until it is switched off; a value other than 1
    // counts as off.
    c.rumble = keys::readInt(prefs, keys::RUMBLE, 1) == 1;
    return c;
}

void storeKey(engine::PrefStore& prefs, const char* action, Key key) {
    // The key is written as given, with no test for bindability or for another holder. Callers
    // settle conflicts first, and load replaces what it cannot use.
    prefs.setInt(keyKey(action), int(key));
}

void storePadButton(engine::PrefStore& prefs, const char* action, PadButton button) {
    prefs.setInt(padKey(action), int(button));
}

void storeDeadZone(engine::PrefStore& prefs, float deadZone) {
    prefs.setFloat(keys::STICK_DEAD_ZONE, DEAD_ZONE.clamp(deadZone));
}

void storeSensitivity(engine::PrefStore& prefs, float sensitivity) {
    prefs.setFloat(keys::STEERING_SENSITIVITY, SENSITIVITY.clamp(sensitivity));
}

void storeRumble(engine::PrefStore& prefs, bool on) {
    prefs.setInt(keys::RUMBLE, on ? 1 : 0);
}

void restoreDefaults(engine::PrefStore& prefs) {
    for (const Action& a : ACTIONS) {
        // Entries are deleted rather than overwritten, so the player follows the defaults of
        // ACTIONS and the ranges even if those are changed later.
        prefs.deleteKey(keyKey(a.name));
        prefs.deleteKey(padKey(a.name));
    }
    prefs.deleteKey(keys::STICK_DEAD_ZONE);
    prefs.deleteKey(keys::STEERING_SENSITIVITY);
    prefs.deleteKey(keys::RUMBLE);
}

void apply(engine::World& world) {
    // The whole configuration is rebuilt and passed on, even when a single value has changed.
    world.input().configure(load(world.prefs()));
}

}  // namespace bendway::controls
