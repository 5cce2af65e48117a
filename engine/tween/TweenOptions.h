// How a tween runs: timing, curve, space and what to call when it ends.
#pragma once

#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

struct TweenOptions {
    float duration = 1;  // seconds
    // Seconds before the tween begins; its start values are read when it ends.
    float delay = 0;
    EaseType ease = EaseType::Default;
    // Moves, rotations and shakes work on local values (relative to the
    // parent) instead of world ones. Scale is always local.
    bool local = false;
    // Counts real seconds, so the tween runs while the game is slowed or frozen.
    bool ignoreTimeScale = false;
    // Called once when the tween reaches its end; never for a stopped,
    // replaced or orphaned tween.
    std::function<void()> onComplete = nullptr;
};

}  // namespace engine
