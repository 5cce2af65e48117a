/*
 * Turns key and pad button codes into the upper-case words a player reads. Letters, digits and
 * function keys are computed from their distance to the first of their group, and the remaining
 * keys and the pad buttons come from tables indexed by enum order. Both lookups therefore hold
 * only while the tables follow the engine's enums.
 */
#include "game/controls/ControlNames.h"

#include <array>

namespace bendway::controls {

using engine::Key;
using engine::PadButton;

namespace {

// From Key::Space on, in the enum's order.
constexpr std::array<const char*, 20> NAMED_KEYS = {
    "SPACE",      "ENTER",       "ESCAPE",    "BACKSPACE",  "TAB",      "DELETE",    "HOME",
    "END",        "PAGE UP",     "PAGE DOWN", "UP",         "DOWN",     "LEFT",      "RIGHT",
    "LEFT SHIFT", "RIGHT SHIFT", "LEFT CTRL", "RIGHT CTRL", "LEFT ALT", "RIGHT ALT",
};
// A key appended to the enum without a name here stops the build, which keeps the table lookup in
// keyName within bounds.
static_assert(int(Key::Space) + int(NAMED_KEYS.size()) == engine::KEY_COUNT);

// Give each button an entry: a shorter list still compiles and leaves null pointers at its end.
constexpr std::array<const char*, engine::PAD_BUTTON_COUNT> PAD_BUTTONS = {
    "A",          "B",          "X",           "Y",  "BACK", "GUIDE",
    "START",      "L-STICK",    "R-STICK",     "LB", "RB",   "D-PAD UP",
    "D-PAD DOWN", "D-PAD LEFT", "D-PAD RIGHT", "LT", "RT",
};

}  // namespace

std::string keyName(Key key) {
    int k = int(key);
    if (key == Key::None || k >= engine::KEY_COUNT) return "";
    if (k <= int(Key::Z)) return std::string(1, char('A' + k - int(Key::A)));
    if (k <= int(Key::Digit9)) return std::string(1, char('0' + k - int(Key::Digit0)));
    // F5 lies 4 after F1, so the number is the offset plus one.
    if (k <= int(Key::F12)) return std::string(1, 'F').append(std::to_string(k - int(Key::F1) + 1));
    return NAMED_KEYS[size_t(k - int(Key::Space))];
}

std::string padButtonName(PadButton button) {
    int b = int(button);
    return b < engine::PAD_BUTTON_COUNT ? PAD_BUTTONS[size_t(b)] : "";
}

}  // namespace bendway::controls
