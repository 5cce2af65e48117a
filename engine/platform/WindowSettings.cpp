#include "engine/platform/WindowSettings.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

static constexpr int MIN_SIZE = 160;
static constexpr int MAX_SIZE = 16384;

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
    // A damaged file must not give an unusable window.
    if (read.width < MIN_SIZE || read.width > MAX_SIZE || read.height < MIN_SIZE ||
        read.height > MAX_SIZE)
        return s;
    return read;
}

bool WindowSettings::save(const std::string& path) const {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) return false;
        out << "width " << width << "\nheight " << height << "\nfullscreen " << (fullscreen ? 1 : 0)
            << "\n";
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace engine
