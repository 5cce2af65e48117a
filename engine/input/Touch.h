// One finger on the screen as scripts see it during a step.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase {
    Began,       // the finger went down this step
    Moved,       // it moved since the last step
    Stationary,  // it is down and did not move
    Ended,       // it was lifted; reported for exactly one step
    Canceled,    // the system took it away; reported for exactly one step
};

struct Touch {
    int fingerId = 0;      // small, stable while the finger is down; freed after it ends
    Vec2 position{};       // pixels, origin bottom-left, y up
    Vec2 deltaPosition{};  // movement since the last step
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
