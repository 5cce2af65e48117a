// Buttons of a game controller laid out like the common console pads
// (A at the bottom of the face buttons, B right, X left, Y top).
#pragma once

#include <cstdint>

namespace engine {

// clang-format off
enum class PadButton : uint8_t {
    A, B, X, Y,
    Back, Guide, Start,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count,
};
// clang-format on

inline constexpr int PAD_BUTTON_COUNT = int(PadButton::Count);

}  // namespace engine
