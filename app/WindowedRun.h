// The windowed game loop: window, sound device, real input, paced 60 Hz steps
// and one rendered frame per pass.
#pragma once

#include <string>

#include "app/Options.h"

namespace engine {
class World;
}

namespace bendway {

// Runs until the window closes, or for options.frames steps. With a
// screenshot asked for, runs exactly that many steps unpaced and draws and
// saves the last; --unpaced steps as fast as every step draws. Writes the
// frame times asked for at the end. Returns the exit status.
int runWindowed(engine::World& world, const Options& options, const std::string& settingsPath);

}  // namespace bendway
