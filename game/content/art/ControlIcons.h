// Faces of the race's touch buttons: a dark glassy disc with a light rim and
// the control's picture, and a lit variant shown while the button is held;
// and the frame that marks the button the keyboard or pad has in focus.
#pragma once

#include "engine/content/Image.h"

namespace bendway::art {

inline constexpr int FACE_SIZE = 128;

enum class ButtonFace {
    Throttle,
    SteerLeft,
    SteerRight,
    Nitro,
    Paint,
    Fire,
    Pause,
    Resume,
    Restart,
    LevelMap,
    Video,
};

const engine::Image& buttonFace(ButtonFace face, bool held);
// A rounded frame, transparent inside; stretched over a button with a margin.
const engine::Image& focusFrame();

}  // namespace bendway::art
