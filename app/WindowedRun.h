// The windowed game loop: window, sound device, real input, paced 60 Hz steps
// and one rendered frame per pass, under the stored window, vsync and frame
// cap, followed as they change.
#pragma once

#include <string>

#include "app/Options.h"

namespace engine {
class World;
class SdlInput;
}  // namespace engine

namespace bendway {

// Runs until the window closes, or for options.frames steps. With a
// screenshot asked for, runs exactly that many steps unpaced and draws and
// saves the last. `oldWindowFile` is the window file of older builds, taken
// into the progress store once. `live` is the device input the window feeds,
// if the run reads any. Returns the exit status.
int runWindowed(engine::World& world, const Options& options, const std::string& oldWindowFile,
                engine::SdlInput* live);

}  // namespace bendway
