// Interface pictures: rank badges, stars, coin, fuel and nitro icons, a
// lock, a round button background and a pause icon. White or neutral where
// the interface tints them; transparent outside the shape.
#pragma once

#include "engine/content/Image.h"

namespace bendway::art {

inline constexpr int ICON_SIZE = 64;
inline constexpr int BADGE_SIZE = 128;

// 1 gold, 2 silver, 3 bronze (clamped); the rank number sits on the medal.
const engine::Image& rankBadge(int rank);
const engine::Image& starIcon(bool filled);
const engine::Image& coinIcon();
const engine::Image& fuelIcon();
const engine::Image& nitroIcon();
const engine::Image& lockIcon();
const engine::Image& roundButton();  // BADGE_SIZE, light with a rim; tint freely
const engine::Image& pauseIcon();

}  // namespace bendway::art
