// The end-of-race canvas and what it holds: the race-complete panel with its
// standings, header, badge, shooting result, buttons and loading cover.
#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace bendway::scenes {

inline constexpr const char* GAME_OVER_CANVAS = "GameOverCanvas";
inline constexpr const char* RACE_COMPLETE_PANEL = "RaceCompletePanel";
inline constexpr const char* CONTINUE_BUTTON = "ContinueButton";
inline constexpr const char* NEXT_LEVEL_BUTTON = "NextLevelButton";
inline constexpr const char* END_RESTART_BUTTON = "RestartButton";
inline constexpr const char* VIDEO_BUTTON = "VideoButton";

// The one place that decides what the end-of-race canvas shows. Returns the
// canvas, built shown so that its scripts register before the race runs.
engine::GameObject& buildGameOverCanvas(engine::World& world);

}  // namespace bendway::scenes
