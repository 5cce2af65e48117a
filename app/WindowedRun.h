// The windowed game loop: window, sound device, real input, paced 60 Hz steps
// and one rendered frame per pass, under the stored window, vsync and frame
// cap, followed as they change.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "app/Options.h"
#include "game/state/GameSettings.h"

namespace engine {
class PrefStore;
class SdlInput;
class Window;
class World;
}  // namespace engine

namespace bendway {

// Before the run starts, so that its recording's store has them: takes an
// older build's window file into the store once, and keeps the window the
// command line asks for.
void keepWindowChoice(const Options& options, engine::PrefStore& prefs,
                      const std::string& oldWindowFile);

// The stored display, with what the command line asks for on top.
DisplaySettings askedDisplay(const Options& options, const engine::PrefStore& prefs);

struct OpenedWindow {
    std::unique_ptr<engine::Window> window;  // none: `error` says why
    std::string error;
};

// Opens the game's window on a thread of its own, so the first scene builds
// while the display and the GL driver start.
std::future<OpenedWindow> openWindow(const DisplaySettings& display);

// Runs in the window `opening` gives, until it closes or for options.frames
// steps. With a screenshot asked for, runs exactly that many steps unpaced and
// draws and saves the last; --unpaced steps as fast as every step draws.
// `live` is the device input the window feeds, if the run reads any. Writes
// the frame times asked for at the end. Returns the exit status.
int runWindowed(engine::World& world, const Options& options, engine::SdlInput* live,
                std::future<OpenedWindow> opening);

}  // namespace bendway
