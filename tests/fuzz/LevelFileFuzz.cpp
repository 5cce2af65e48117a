// The level file's reader: any text is refused with a LevelDataError or gives
// 30 levels whose values keep to their ranges.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/content/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bendway;
    std::vector<LevelData> levels;
    try {
        levels = parseLevels(std::string(reinterpret_cast<const char*>(data), size), "levels.json");
    } catch (const LevelDataError&) {
        return 0;
    }
    if (levels.size() != size_t(LEVEL_COUNT)) std::abort();
    for (const LevelData& l : levels) {
        if (l.trackLength < 4000 || l.trackLength > 20000 || l.laps < 1 || l.smashColor < 1 ||
            l.smashColor > 5 || l.waypoints.size() < 5 || l.waypoints.size() > 64)
            std::abort();
        for (engine::Vec2 p : l.waypoints)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
    }
    return 0;
}
