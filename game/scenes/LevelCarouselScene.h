// The level card carousel form of "LevelSelection": the centred level's theme
// picture and its lock, the mode's heading, a back button, the row of level
// cards and the loading overlay.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

inline constexpr const char* CAROUSEL_CARDS = "Cards";
inline constexpr const char* LOCKED_LABEL = "LockedLabel";

void buildLevelCarousel(engine::World& world);

}  // namespace bendway::scenes
