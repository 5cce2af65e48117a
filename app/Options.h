// The game's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bendway {

struct Options {
    bool headless = false;
    std::string scene;  // empty: the first scene of the game
    int frames = 0;     // 0: run until quit (windowed); headless needs a count
    uint64_t seed = 0;  // 0: from the clock
    bool seedGiven = false;
    std::vector<std::pair<std::string, int>> setInts;
    std::vector<std::pair<std::string, float>> setFloats;
    std::vector<std::pair<std::string, std::string>> setStrings;
    std::string dataDir;  // empty: the default place (windowed) or none (headless)
    std::string report;   // file, or "-" for standard output
    std::string screenshot;
    std::string record;  // write the run's replay here at its end
    std::string replay;  // play this replay instead of live input
    std::string frameStats;  // file, or "-" for standard output
    bool unpaced = false;    // windowed steps as fast as they draw, every one drawn
    bool autopilot = false;
    bool noAds = false;  // stores "adsRemoved" = 1 before starting
    std::optional<int> levelMapForm;  // stores "LevelMapForm" before starting: 0 list, 1 carousel
    bool log = false;
    bool phone = false;
    bool dev = false;
    bool windowed = false;
    bool fullscreen = false;
    std::optional<std::pair<int, int>> size;
    // The main menu's developer switches.
    bool deletePrefs = false;
    bool unlockAllCars = false;
    bool unlockAllLevels = false;
    bool unlockModes = false;
};

// Parses argv. On --help prints the options and returns exit status 0 in
// *exitCode; on a bad option prints the problem and a usage line to standard
// error and returns 2. Returns the options when the game should run.
std::optional<Options> parseOptions(int argc, char** argv, int* exitCode);

}  // namespace bendway
