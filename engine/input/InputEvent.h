// A discrete change a backend saw between two polls (a key, a button, a
// finger). Kept in order so that a press and release inside one step still
// reach the game as two steps.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct InputEvent {
    enum class Kind : uint8_t {
        Key,
        MouseButton,
        PadButton,
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel
    };

    Kind kind = Kind::Key;
    bool down = false;       // Key, MouseButton, PadButton
    bool fromTouch = false;  // a mouse event the system made up from a finger
    int code = 0;            // Key, mouse button (0 left, 1 right, 2 middle), PadButton
    int64_t finger = 0;      // Finger*: the backend's id of the finger
    Vec2 position{};         // MouseButton, Finger*: pixels, y up
};

}  // namespace engine
