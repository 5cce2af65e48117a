// The crash panel: a dimmed screen with Resume, Restart and level-map
// buttons, on its own canvas over the race interface; the crash script on
// the canvas opens it and its buttons call the script's handlers.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace bendway::scenes {

inline constexpr const char* CRASH_CANVAS = "CrashCanvas";
inline constexpr const char* CRASH_PANEL = "CrashAlert";
inline constexpr const char* RESUME_BUTTON = "ResumeButton";
inline constexpr const char* RESTART_BUTTON = "RestartButton";
inline constexpr const char* LEVEL_MAP_BUTTON = "LevelMapButton";
// Where the buttons sit under the panel.
inline constexpr const char* BUTTON_BOX = "Box";

// Returns the canvas; the panel is its child named CRASH_PANEL.
engine::GameObject& buildCrashPanel(engine::World& world);

}  // namespace bendway::scenes
