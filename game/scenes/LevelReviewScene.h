// The scene "LevelReview": before a lap race, the chosen level's picture and
// number, the field of 16 drivers with their flags, the player's flag button,
// the start and back buttons, and the way to the garage.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

inline constexpr const char* START_BUTTON = "StartButton";
inline constexpr const char* BACK_BUTTON = "BackButton";
inline constexpr const char* LOADING = "Loading";
inline constexpr const char* CHANGE_BIKE_BUTTON = "ChangeBikeButton";

void buildLevelReviewScene(engine::World& world);

}  // namespace bendway::scenes
