// The race's actions and how the player has them: a key and a pad button
// each, the stick's dead zone, the steering sensitivity and rumble, kept in
// the progress store and handed to the input. The race reads them as its
// buttons are built; the controls page hands them over at once on a change.
//
// The default keys leave the keyboard's matrix alone for what is held with
// the arrows: nitro and fire sit on the left Shift and Control, which most
// keyboards wire apart from the matrix, so throttle, steering and nitro held
// together all register even on a keyboard that ghosts.
#pragma once

#include <span>
#include <string_view>

#include "engine/input/InputConfig.h"

namespace engine {
class PrefStore;
class World;
}  // namespace engine

namespace bendway::controls {

// Action and axis names as the input reads them.
inline constexpr const char* THROTTLE = "Throttle";
inline constexpr const char* BRAKE = "Brake";
inline constexpr const char* STEER_LEFT = "SteerLeft";
inline constexpr const char* STEER_RIGHT = "SteerRight";
inline constexpr const char* NITRO = "Nitro";
inline constexpr const char* PAINT = "Paint";
inline constexpr const char* FIRE = "Fire";
inline constexpr const char* PAUSE = "Pause";
inline constexpr const char* STEERING = "Horizontal";  // steer left .. right, the stick's x
inline constexpr const char* PEDALS = "Vertical";      // brake .. throttle, the stick's y

struct Action {
    const char* name;
    const char* label;  // as the player reads it
    engine::Key key;
    engine::PadButton padButton;
};

// In the order the controls page lists them, with their default keys.
std::span<const Action> actions();
// The action of that name as listed, or null.
const Action* actionNamed(std::string_view name);

// The dead zone and the sensitivity move in steps between these bounds.
struct Range {
    float min, max, step, standard;
    float clamp(float v) const;   // into the range, on a step
    float onStep(float v) const;  // a value in the range onto its nearest step
};
inline constexpr Range DEAD_ZONE{0.05f, 0.5f, 0.05f, 0.2f};
inline constexpr Range SENSITIVITY{0.5f, 2, 0.1f, 1};

// Escape backs out and pauses, pad Back cancels a choice, and the window
// keeps F1 and F11 and the system the pad's Guide button: none of them can
// be bound.
bool bindable(engine::Key key);
bool bindable(engine::PadButton button);

// The stored controls; a key or button that is not bindable, or that two
// actions would share, reads as the defaults of its kind.
engine::InputConfig load(const engine::PrefStore& prefs);
void storeKey(engine::PrefStore& prefs, const char* action, engine::Key key);
void storePadButton(engine::PrefStore& prefs, const char* action, engine::PadButton button);
void storeDeadZone(engine::PrefStore& prefs, float deadZone);
void storeSensitivity(engine::PrefStore& prefs, float sensitivity);
void storeRumble(engine::PrefStore& prefs, bool on);
// Forgets every stored control: they read as the defaults.
void restoreDefaults(engine::PrefStore& prefs);

// The stored controls into the world's input.
void apply(engine::World& world);

}  // namespace bendway::controls
