// Runs the game from parsed options: headless for tests and reports, or in a window.
#pragma once

#include "app/Options.h"

namespace bendway {

int runGame(const Options& options);

}  // namespace bendway
