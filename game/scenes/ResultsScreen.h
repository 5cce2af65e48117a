// The carousel form's results screen on the end-of-race canvas: backdrops,
// heading, coin total, rank badge, the four score boxes and the buttons.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace bendway::scenes {

inline constexpr const char* RESULTS_SCREEN = "ResultsScreen";
inline constexpr const char* RESULTS_NEXT_BUTTON = "NextButton";
inline constexpr const char* RESULTS_RESTART_BUTTON = "RestartButton";

void buildResultsScreen(engine::World& w, engine::GameObject& canvas);

}  // namespace bendway::scenes
