// Window size and mode remembered between runs. Older builds kept them in a
// small text file, which load() still reads.
#pragma once

#include <string>

namespace engine {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;

    // The sizes a window can be opened at, in either direction.
    static constexpr int MIN_SIZE = 160;
    static constexpr int MAX_SIZE = 16384;

    // The saved settings, or the defaults when the file is missing or unreadable.
    static WindowSettings load(const std::string& path);
    // A size a window can be opened at (a damaged value must not give an unusable window).
    static bool usable(int width, int height);
    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

}  // namespace engine
