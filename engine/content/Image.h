// Pictures in memory, row 0 at the top: RGBA8, or one coverage byte a texel.
#pragma once

#include <cstdint>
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

// Ink without colour: drawn as white with this alpha, a quarter of the RGBA size.
struct CoverageImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;  // width * height, row-major

    CoverageImage() = default;
    CoverageImage(int w, int h) : width(w), height(h), values(size_t(w) * h, 0) {}
    uint8_t& at(int x, int y) { return values[size_t(y) * width + x]; }
    const uint8_t& at(int x, int y) const { return values[size_t(y) * width + x]; }
};

}  // namespace engine
