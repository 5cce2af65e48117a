// Per-level values read from data/levels.json: lap length wanted, rival
// speed, laps, targets of each mode, pick-up sets, the track map's course
// and the theme the level is drawn in.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace bendway {

struct LevelData {
    int level = 0;
    std::string theme;
    int trackLength = 0;
    int levelPlayerSpeed = 0;
    int laps = 0;
    int smashCount = 0;
    int smashColor = 0;
    int policeModeTotalOpponents = 0;
    std::vector<std::string> coinSets;   // names of pick-up set templates
    std::vector<engine::Vec2> waypoints;  // closed course on the track map, in map pixels
};

struct LevelDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr int LEVEL_COUNT = 30;
// The pick-up sets a level may name in "coinSets".
inline constexpr const char* PICK_UP_SETS[] = {"nitro", "fuel", "coins", "fuelNitro"};

// All 30 levels, entry i for level i + 1. Throws LevelDataError naming the
// file, the level and the field when the file is unreadable, malformed or
// misses a value.
std::vector<LevelData> loadLevels(const std::string& path);
// The same from the file's text; `path` names it in the errors.
std::vector<LevelData> parseLevels(const std::string& text, const std::string& path);

// The levels of data/levels.json, loaded on first use.
const std::vector<LevelData>& levels();
// Level n, with n clamped to 1..30.
const LevelData& levelData(int n);
std::string levelsPath();

}  // namespace bendway
