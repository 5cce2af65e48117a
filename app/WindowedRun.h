// The windowed game loop: window, sound device, real input, paced 60 Hz steps
// and one rendered frame per pass, under the stored window, vsync and frame
// cap, followed as they change.
#pragma once

#include <string>

#include "app/Options.h"

namespace engine {
class World;
class SdlInput;
class PrefStore;
}  // namespace engine

namespace bendway {

// Before the run starts, so that its recording's store has them: takes an
// older build's window file into the store once, and keeps the window the
// command line asks for.
void keepWindowChoice(const Options& options, engine::PrefStore& prefs,
                      const std::string& oldWindowFile);

// Runs until the window closes, or for options.frames steps. With a
// screenshot asked for, runs exactly that many steps unpaced and draws and
// saves the last. `live` is the device input the window feeds, if the run
// reads any. Returns the exit status.
int runWindowed(engine::World& world, const Options& options, engine::SdlInput* live);

}  // namespace bendway
