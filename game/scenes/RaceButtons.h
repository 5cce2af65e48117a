// The race's own buttons: the driving buttons of the touch layout (shown
// only when the game runs as on a phone), the pause button, the pause panel
// and the script that gives the keyboard and pad the same controls.
#pragma once

#include <functional>

#include "game/content/art/ControlIcons.h"

namespace engine {
class World;
class GameObject;
class Button;
}  // namespace engine

namespace bendway {
class GamePlay;
}

namespace bendway::scenes {

inline constexpr const char* BUTTONS_CANVAS = "RaceButtonsCanvas";
inline constexpr const char* DRIVING_BUTTONS = "DrivingButtons";
inline constexpr const char* PAUSE_BUTTON = "PauseButton";
inline constexpr const char* PAUSE_PANEL = "PauseBg";
inline constexpr const char* PAUSE_RESUME_BUTTON = "PauseResumeButton";
inline constexpr const char* PAUSE_RESTART_BUTTON = "PauseRestartButton";
inline constexpr const char* PAUSE_LEVEL_MAP_BUTTON = "PauseLevelMapButton";
inline constexpr const char* PAUSE_SETTINGS_BUTTON = "PauseSettingsButton";
inline constexpr const char* THROTTLE_BUTTON = "ThrottleButton";
inline constexpr const char* STEER_LEFT_BUTTON = "SteerLeftButton";
inline constexpr const char* STEER_RIGHT_BUTTON = "SteerRightButton";
inline constexpr const char* NITRO_BUTTON = "NitroButton";
inline constexpr const char* PAINT_BUTTON = "PaintButton";
inline constexpr const char* FIRE_BUTTON = "FireButton";

// A captioned button of a race panel (pause, crash) at `x` from the box's
// centre line, with the picture of its action.
engine::Button& panelButton(engine::World& world, engine::GameObject& box, const char* name,
                            float x, art::ButtonFace face, const char* caption,
                            std::function<void()> onClick);

// Hands the player's stored controls to the input. Returns the canvas; it
// joins the race's in-race canvases, hidden at the end.
engine::GameObject& buildRaceButtons(engine::World& world, GamePlay& race, int gameType);

}  // namespace bendway::scenes
