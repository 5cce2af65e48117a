// Which kind of device the game believes it runs on; scripts branch on it
// (touch screens read touches, desktops read the mouse).
#pragma once

namespace engine {

enum class Platform {
    Desktop,  // the default: mouse and keyboard
    Phone,    // touches, tilt
    Dev,      // the development environment
};

inline bool isPhone(Platform p) { return p == Platform::Phone; }

}  // namespace engine
