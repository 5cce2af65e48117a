// Pictures of the level map: the badge of an open level that has no podium
// place yet (the podium badges are the rank badges), the card a level button
// is drawn on, a video mark for the watch-video control, a pill-shaped
// button face (white: tint it), the alert's box and the backdrop.
#pragma once

#include "engine/content/Image.h"

namespace bendway::art {

inline constexpr int CARD_WIDTH = 270, CARD_HEIGHT = 300;
inline constexpr int ALERT_WIDTH = 340, ALERT_HEIGHT = 200;

const engine::Image& openBadge();  // BADGE_SIZE
const engine::Image& levelCard();
const engine::Image& videoIcon();  // ICON_SIZE
const engine::Image& pillButton();
const engine::Image& alertBox();
const engine::Image& mapBackdrop();

}  // namespace bendway::art
