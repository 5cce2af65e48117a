// The help panel of the police chase and smash and crash: a dimmed screen
// with the mode's text and picture, a close button and a "don't show again"
// button bound to the race controller, on its own canvas over the race; and
// the in-race help button on the levels that offer help.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace bendway {
class GamePlay;
}

namespace bendway::scenes {

inline constexpr const char* HELP_CANVAS = "HelpCanvas";
inline constexpr const char* HELP_PANEL = "HelpAlert";
inline constexpr const char* HELP_CLOSE_BUTTON = "CloseButton";
inline constexpr const char* HELP_DONT_SHOW_BUTTON = "DontShowAgainButton";
inline constexpr const char* HELP_BUTTON = "HelpButton";

// The panel goes into the controller's helpAlert and pictures; the help
// button, where the mode and level offer help, onto the in-race canvas `hud`.
engine::GameObject& buildHelpPanel(engine::World& world, GamePlay& race, engine::GameObject& hud,
                                   int gameType);

}  // namespace bendway::scenes
