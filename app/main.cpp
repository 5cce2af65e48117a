/*
 * Runs the game, unless option parsing has already settled the exit code.
 */
#include "app/Options.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = bendway::parseOptions(argc, argv, &exitCode);
    if (!options) return exitCode;
    return bendway::runGame(*options);
}
