// Runs the game from parsed options: headless for tests and reports, or in a window.
#pragma once

#include "app/Options.h"

namespace engine {
class World;
}

namespace bendway {

int runGame(const Options& options);

// Gives the world the run's progress store (the data folder's file; a fresh
// in-memory one for a headless run without --data-dir), writes the command
// line's values into it and applies the stored settings.
void setUpProgress(engine::World& world, const Options& options);

// True once SIGINT or SIGTERM asked the run to end (runGame takes them).
bool stopRequested();

// Steps the world up to `frames` times, fewer when a script asks to quit or a
// signal to stop; returns the steps run.
int runSteps(engine::World& world, int frames);

}  // namespace bendway
