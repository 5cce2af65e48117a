// What the interface reads from the player in one step: the primary pointer
// (mouse button 0, or the first touch) in screen pixels with y up, and the
// keyboard's text entry.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Input;

struct PointerState {
    Vec2 position{0, 0};
    bool present = false;   // position means something (a mouse, or a touch down)
    bool held = false;      // button or touch down now
    bool pressed = false;   // went down this step
    bool released = false;  // went up this step (position: where it went up)
    std::string typed;      // UTF-8 text typed this step
    int backspaces = 0;     // backspace presses this step
    bool submit = false;    // enter pressed this step
};

// The state of this step: the left mouse button while it is in use, else the
// first touch; text typed, backspace and enter from the keyboard.
PointerState pointerStateFrom(const Input& input);

}  // namespace engine
