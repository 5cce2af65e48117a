// The level map scene "LevelSelection" in the stored form: the level card
// carousel, or the level list (the mode's heading, a back button, the
// horizontally scrolling list of the mode's 30 level buttons, the shared
// alert panel and the loading overlay).
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

inline constexpr const char* LEVEL_MAP_CANVAS = "LevelMapCanvas";
inline constexpr const char* LEVEL_LIST = "LevelList";  // carries the scroll view and the map
inline constexpr const char* LEVEL_CONTENT = "Levels";
inline constexpr const char* LEVEL_BUTTON = "Level";  // followed by the level number
inline constexpr const char* LOCKED_SET = "LockedSet";
inline constexpr const char* WATCH_VIDEO_BUTTON = "WatchVideo";
inline constexpr const char* LEVEL_MAP_BACK = "BackButton";
inline constexpr const char* LEVEL_MAP_ALERT = "Alert";
inline constexpr const char* ALERT_CLOSE = "AlertClose";
inline constexpr const char* LEVEL_MAP_LOADING = "Loading";

void buildLevelSelectionScene(engine::World& world);

}  // namespace bendway::scenes
