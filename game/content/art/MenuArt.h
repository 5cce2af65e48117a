// The menus' pictures: button faces (white, for tinting), the title
// ribbon, the bubble over a locked mode and the modes' unlock picture.
#pragma once

#include "engine/content/Image.h"

namespace bendway::art {

inline constexpr int CARD_WIDTH = 256, CARD_HEIGHT = 128;
inline constexpr int PILL_WIDTH = 256, PILL_HEIGHT = 64;

// A rounded face with a rim and a soft gloss; tint freely.
const engine::Image& menuCard();
const engine::Image& menuPill();
// The menus' backdrop: deep navy fading up into blue; 64 x 256, stretch it.
const engine::Image& menuBackdrop();
// "BENDWAY" on a ribbon; 512 x 128.
const engine::Image& titleBanner();
// A rounded bubble with its tail at the bottom centre; 256 x 128.
const engine::Image& speechBubble();
// The announcement of the three new modes; 512 x 320.
const engine::Image& unlockPicture();

}  // namespace bendway::art
