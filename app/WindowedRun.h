// The windowed game loop: window, sound device, real input, paced 60 Hz steps
// and one rendered frame per pass.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "app/Options.h"

namespace engine {
class Window;
class World;
}  // namespace engine

namespace bendway {

struct OpenedWindow {
    std::unique_ptr<engine::Window> window;  // none: `error` says why
    std::string error;
};

// Opens the game's window on a thread of its own, so the first scene builds
// while the display and the GL driver start.
std::future<OpenedWindow> openWindow(const Options& options, const std::string& settingsPath);

// Runs in the window `opening` gives, until it closes or for options.frames steps. With a
// screenshot asked for, runs exactly that many steps unpaced and draws and
// saves the last; --unpaced steps as fast as every step draws. Writes the
// frame times asked for at the end. Returns the exit status.
int runWindowed(engine::World& world, const Options& options, const std::string& settingsPath,
                std::future<OpenedWindow> opening);

}  // namespace bendway
