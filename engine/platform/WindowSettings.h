// Window size and mode remembered between runs, kept in a small text file.
#pragma once

#include <string>

namespace engine {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;

    // The saved settings, or the defaults when the file is missing or unreadable.
    static WindowSettings load(const std::string& path);
    // False when the file cannot be written.
    bool save(const std::string& path) const;
    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

}  // namespace engine
