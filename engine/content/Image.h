// An RGBA8 picture in memory, row 0 at the top.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // width * height, row-major

    Image() = default;
    Image(int w, int h, Color32 fill = {0, 0, 0, 0}) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    Color32& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Color32& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

}  // namespace engine
