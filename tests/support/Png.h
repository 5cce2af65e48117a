// Reads a PNG (screenshots of the real binary or of a test window) for pixel checks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace testsupport {

struct Png {
    int width = 0, height = 0;
    std::vector<engine::Color32> px;  // row 0 at the top
    engine::Color32 at(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
};

// Empty (0 x 0) when the file cannot be read.
Png readPng(const std::string& path);

// Mean x of the pixels on one row that pass the test; -1 when none do.
double rowCentre(const Png& png, int row, const std::function<bool(engine::Color32)>& test);

}  // namespace testsupport
