// Pictures of the house adverts the ad network shows: a poster for the
// interstitial and the rewarded video, and a small icon for the banner.
#pragma once

#include "engine/content/Image.h"

namespace bendway::art {

inline constexpr int AD_POSTER_WIDTH = 512;
inline constexpr int AD_POSTER_HEIGHT = 256;

// A bending road under a sunset, ready for a headline over its lower part.
const engine::Image& adPoster();
// ICON_SIZE: a tyre on an orange tile.
const engine::Image& adIcon();

}  // namespace bendway::art
