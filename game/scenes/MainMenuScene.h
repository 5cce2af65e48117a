// The first scene, "MainMenu": the title, the player's name, the six mode
// buttons with their locks and bubble, help, leaderboard, settings and quit.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

// The main menu's developer switches, set from the command line.
struct MenuSwitches {
    bool deletePrefs = false;
    bool unlockAllCars = false;
    bool unlockAllLevels = false;
    bool unlockLevels = false;  // the special modes count as open
};

// Object names tests and reports find the menu's controls by.
inline constexpr const char* RALLY_BUTTON = "RallyButton";
inline constexpr const char* KNOCK_OUT_BUTTON = "KnockOutButton";
inline constexpr const char* POLICE_CRASH_BUTTON = "PoliceCrashButton";
inline constexpr const char* SMASH_N_CRASH_BUTTON = "SmashNCrashButton";
inline constexpr const char* DRIFT_BUTTON = "DriftButton";
inline constexpr const char* SHOOTING_BUTTON = "ShootingButton";
inline constexpr const char* NAME_BUTTON = "NameButton";
inline constexpr const char* HELP_MENU_BUTTON = "HelpButton";
inline constexpr const char* LEADERBOARD_BUTTON = "LeaderboardButton";
inline constexpr const char* QUIT_BUTTON = "QuitButton";
inline constexpr const char* SETTINGS_BUTTON = "SettingsButton";
inline constexpr const char* UNLOCK_CLOSE_BUTTON = "UnlockCloseButton";
// Where the flag button of the main menu goes.

void buildMainMenuScene(engine::World& world, const MenuSwitches& switches);

}  // namespace bendway::scenes
