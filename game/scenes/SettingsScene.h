// The settings screen: sound, display, the player and a progress reset. The
// scene "Settings" (from the main menu) and the pause panel's overlay build
// the same panel.
#pragma once

#include <functional>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace bendway::scenes {

// Object names tests and reports find the screen's parts by. A volume row's
// buttons are named after its setting with "Down" and "Up" ("MasterVolumeUp"),
// any other row's button with "Button" ("FrameCapButton").
inline constexpr const char* SETTINGS_PANEL = "SettingsPanel";
inline constexpr const char* SETTINGS_BACK_BUTTON = "SettingsBackButton";
inline constexpr const char* SETTINGS_NAME_BUTTON = "SettingsNameButton";
inline constexpr const char* RESET_PROGRESS_BUTTON = "ResetProgressButton";
inline constexpr const char* SETTINGS_CONTROLS_BUTTON = "ControlsButton";
inline constexpr const char* SETTINGS_CONTROLS = "SettingsControls";  // the controls page over the panel
inline constexpr const char* RESET_CONFIRM = "ResetConfirm";
inline constexpr const char* RESET_YES_BUTTON = "ResetYesButton";
inline constexpr const char* RESET_NO_BUTTON = "ResetNoButton";

// The panel, filling `parent` (an object of a canvas) and taking the keys and
// the pointer while shown; BACK, Escape and pad B call onClose. The right
// column keeps a free line under LEVEL MAP for one more row.
engine::GameObject& buildSettingsPanel(engine::World& world, engine::GameObject* parent,
                                       std::function<void()> onClose);

void buildSettingsScene(engine::World& world);

}  // namespace bendway::scenes
