// The controls page: every race action's key and pad button, rebinding
// with conflicts shown, restore defaults, the stick's dead zone, the
// steering sensitivity and rumble. It fills `parent` (a canvas or a panel of
// one) and takes the keys while shown; its BACK, Escape and pad B call
// `onBack`, which is for the caller to act on (hide the page, load a scene).
#pragma once

#include <functional>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace bendway::scenes {

inline constexpr const char* CONTROLS_PAGE = "ControlsPage";
inline constexpr const char* CONTROLS_ROW = "ControlRow";  // followed by the action's name
inline constexpr const char* CONTROLS_PROMPT = "ControlsPrompt";
inline constexpr const char* CONTROLS_CONFLICT = "ControlsConflict";
inline constexpr const char* CONTROLS_SWAP_BUTTON = "SwapButton";
inline constexpr const char* CONTROLS_CANCEL_BUTTON = "CancelButton";
inline constexpr const char* CONTROLS_RESTORE_BUTTON = "RestoreDefaultsButton";
inline constexpr const char* CONTROLS_BACK_BUTTON = "ControlsBackButton";
inline constexpr const char* DEAD_ZONE_DOWN_BUTTON = "DeadZoneDown";
inline constexpr const char* DEAD_ZONE_UP_BUTTON = "DeadZoneUp";
inline constexpr const char* SENSITIVITY_DOWN_BUTTON = "SensitivityDown";
inline constexpr const char* SENSITIVITY_UP_BUTTON = "SensitivityUp";
inline constexpr const char* RUMBLE_BUTTON = "RumbleButton";

void buildControlsPage(engine::World& world, engine::GameObject* parent,
                       std::function<void()> onBack);

}  // namespace bendway::scenes
