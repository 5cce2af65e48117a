// Buttons of a game controller laid out like the common console pads
// (A at the bottom of the face buttons, B right, X left, Y top). The
// triggers count as buttons while pulled past half way.
#pragma once

#include <cstdint>

namespace engine {

// clang-format off
enum class PadButton : uint8_t {
    A, B, X, Y,
    Back, Guide, Start,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftTrigger, RightTrigger,
    Count,
};
// clang-format on

inline constexpr int PAD_BUTTON_COUNT = int(PadButton::Count);

inline constexpr bool isTrigger(PadButton b) {
    return b == PadButton::LeftTrigger || b == PadButton::RightTrigger;
}

}  // namespace engine
