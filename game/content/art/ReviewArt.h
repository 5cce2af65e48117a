// Plates of the race preview and the flag picker: a light rounded button
// plate to tint, a dark rounded panel with a light rim for boxes, and a
// light frame, hollow inside, laid round pictures.
#pragma once

#include "engine/content/Image.h"

namespace bendway::art {

inline constexpr int MENU_BUTTON_WIDTH = 256, MENU_BUTTON_HEIGHT = 80;
inline constexpr int MENU_PANEL_SIZE = 128;

const engine::Image& menuButton();
const engine::Image& menuPanel();
const engine::Image& pictureFrame();

}  // namespace bendway::art
