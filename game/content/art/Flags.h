// Driver flags, index 0..15: France, Germany, Italy, Japan, Brazil, Spain,
// India, Sweden, Nigeria, Mexico, Poland, Ireland, Netherlands, Argentina,
// South Korea, Canada. Simplified but recognisable, FLAG_WIDTH x FLAG_HEIGHT.
#pragma once

#include <string>

#include "engine/content/Image.h"
#include "engine/core/Math.h"

namespace bendway::art {

inline constexpr int FLAG_COUNT = 16;
inline constexpr int FLAG_WIDTH = 64;
inline constexpr int FLAG_HEIGHT = 40;

// Index wrapped into 0..15.
const engine::Image& flag(int index);
const char* flagCountry(int index);
// The flag's two or three main colours, strongest first; paints use them.
struct FlagColors {
    engine::Color primary, secondary, tertiary;
};
FlagColors flagColors(int index);

}  // namespace bendway::art
