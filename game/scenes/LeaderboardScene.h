// The scene "Leaderboard": the player's bike on a podium in a 3D view the
// orbit camera moves around, and beside it the board chosen by the mode tabs
// (and the level arrows of the lap races), with the way back to the main menu.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

inline constexpr const char* LEADERBOARD_BACK_BUTTON = "BackButton";
inline constexpr const char* LEADERBOARD_PREVIOUS_BUTTON = "PreviousBoardButton";
inline constexpr const char* LEADERBOARD_NEXT_BUTTON = "NextBoardButton";
// By game type - 1.
inline constexpr const char* LEADERBOARD_MODE_BUTTONS[5] = {
    "RacingTab", "KnockOutTab", "PoliceChaseTab", "SmashAndCrashTab", "ShootingTab"};

void buildLeaderboardScene(engine::World& world);

}  // namespace bendway::scenes
