// The "Help" scene: how each mode is played and won, and the controls on a
// keyboard, a game pad and a touch screen, page by page.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

inline constexpr const char* HELP_NEXT_BUTTON = "NextPageButton";
inline constexpr const char* HELP_PREVIOUS_BUTTON = "PreviousPageButton";
inline constexpr const char* HELP_BACK_BUTTON = "BackButton";

void buildHelpScene(engine::World& world);

}  // namespace bendway::scenes
