/*
 * Reads "key value" lines such as "width 1280" into settings, skipping lines that don't parse and
 * keys it doesn't know.
 */
#include "engine/platform/WindowSettings.h"

#include <fstream>
#include <sstream>

namespace engine {

WindowSettings WindowSettings::load(const std::string& path) {
    WindowSettings s;
    std::ifstream in(path);
    if (!in) return s;
    std::string line;
    WindowSettings read = s;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        int value = 0;
        if (!(fields >> key >> value)) continue;
        if (key == "width") read.width = value;
        if (key == "height") read.height = value;
        if (key == "fullscreen") read.fullscreen = value != 0;
    }
    // One bad side rejects the whole file: "width 100" is under MIN_SIZE, so a valid "fullscreen
    // 1" beside it is dropped too.
    return usable(read.width, read.height) ? read : s;
}

bool WindowSettings::usable(int width, int height) {
    return width >= MIN_SIZE && width <= MAX_SIZE && height >= MIN_SIZE && height <= MAX_SIZE;
}

}  // namespace engine
