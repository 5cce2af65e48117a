// Names of the values the game keeps in the progress store between runs.
#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"
#include "game/state/StoredValues.h"

namespace bendway::keys {

inline constexpr const char* GAME_TYPE = "GameType";
inline constexpr const char* SELECTED_LEVEL = "SelectedLevel";
inline constexpr const char* CONTROLS_TYPE = "ControlsType";
inline constexpr const char* PLAYER_NAME = "PlayerName";
inline constexpr const char* SELECTED_FLAG = "SelectedFlag";
inline constexpr const char* SELECTED_PLAYER_NAME_INDEXES = "SelectedPlayerNameIndexes";
inline constexpr const char* SELECTED_CAR = "SelectedCar";
inline constexpr const char* PLAYER_TEXTURE = "PlayerTexture";
inline constexpr const char* SPEED_PERCENT = "SpeedPercent";
inline constexpr const char* HANDLING_PERCENT = "HandlingPercent";
inline constexpr const char* BRAKE_PERCENT = "BrakePercent";
inline constexpr const char* TOTAL_COINS = "TotalCoins";
inline constexpr const char* SHOOTING_BEST_SCORE = "ShootingBestScore";
inline constexpr const char* TOTAL_CHASED_BY_POLICE = "TotalChasedByPolice";
inline constexpr const char* BEST_TIME = "BestTime_";
inline constexpr const char* OPTION4 = "Option4";
inline constexpr const char* ADS_REMOVED = "adsRemoved";
inline constexpr const char* VEHICLE_STATUS = "VehicleStatus";

// Level progress per mode: the rank key prefixes the level map reads.
inline constexpr const char* LEVEL_RANK = "LevelRank_";
inline constexpr const char* CHECKPOINT_LEVEL_RANK = "CheckpointLevelRank";
inline constexpr const char* HP_LEVEL_RANK = "HPLevelRank";
inline constexpr const char* SC_LEVEL_RANK = "SCLevelRank";
inline constexpr const char* FRESH_LEVEL_UNLOCKED = "FreshLevelUnlocked";
// Followed by a mode's rank key prefix: the last level started in that mode.
inline constexpr const char* LAST_STARTED_LEVEL = "HL";
inline constexpr const char* PLAY_SMASH_AND_CRASH = "PlaySmashAndCrash";
inline constexpr const char* PLAY_POLICE_CRASH = "PlayPoliceCrash";
inline constexpr const char* PLAY_SHOOTING_MODE = "PlayShootingMode";
inline constexpr const char* SMASH_AND_CRASH_UNLOCK_FLAG = "SmashAndCrashUnlockFlag";
// The main menu's first-run marks.
inline constexpr const char* ONE_TIME_FLAG = "oneTimeFlag";
inline constexpr const char* FIRST_TIME_FLAG = "FirstTimeFlag";

// ---- Controls ----
// The player's key and pad button of each race action, under the prefix and
// the action's name: the number of an engine Key or PadButton (those enums
// only ever grow at the end, so stored numbers keep their meaning).
inline constexpr const char* CONTROL_KEY = "ControlKey_";
inline constexpr const char* CONTROL_PAD_BUTTON = "ControlPad_";
// Floats: the stick's dead zone (of its travel) and the steering sensitivity.
inline constexpr const char* STICK_DEAD_ZONE = "StickDeadZone";
inline constexpr const char* STEERING_SENSITIVITY = "SteeringSensitivity";
// 1 the pad may rumble, 0 it may not.
inline constexpr const char* RUMBLE = "Rumble";

// Level ranks as the level list reads them: -1 locked, 0 open without a
// podium place, 1 to 3 the best place.
inline constexpr int RANK_LOCKED = -1;
inline constexpr int RANK_OPEN = 0;

// The level list's rank key prefix of game types 1 to 4; empty for the
// shooting mode, which has no level list.
inline const char* levelRankPrefix(int gameType) {
    switch (gameType) {
        case 1: return LEVEL_RANK;
        case 2: return CHECKPOINT_LEVEL_RANK;
        case 3: return HP_LEVEL_RANK;
        case 4: return SC_LEVEL_RANK;
        default: return "";
    }
}

// Which level map and end-of-race screens the game shows: 0 the level list
// with the race-complete panel, 1 the level card carousel with the results screen.
inline constexpr const char* LEVEL_MAP_FORM = "LevelMapForm";

inline bool carouselForm(const engine::PrefStore& prefs) {
    return keys::readInt(prefs, LEVEL_MAP_FORM, 0) == 1;
}

// The carousel's records. Its ranks read the other way round from the list's
// (0 locked, -1 open without a podium place, 1 to 3 the best place), so they
// live under keys of their own: a rank stored by one form is never read by the other.
inline constexpr int CARD_LOCKED = 0;
inline constexpr int CARD_OPEN = -1;
inline constexpr const char* MAXIMUM_SCORE = "MaximumScore";

// The carousel's rank key prefix of game types 1 to 4; empty otherwise.
inline const char* cardRankPrefix(int gameType) {
    switch (gameType) {
        case 1: return "LevelRank";
        case 2: return "CardCheckpointLevelRank";
        case 3: return "CardHPLevelRank";
        case 4: return "CardSCLevelRank";
        default: return "";
    }
}

// The best final score key prefix of game types 1 to 4; empty otherwise.
inline const char* bestScorePrefix(int gameType) {
    switch (gameType) {
        case 1: return "FinalScore";
        case 2: return "CheckpointFinalScore";
        case 3: return "HpFinalScore";
        case 4: return "ScFinalScore";
        default: return "";
    }
}

// Local leaderboard. Each board keeps its best entries, place 1 first; an
// entry's value, name and flag live under the prefix, the board's number,
// "_" and the place ("LeaderboardValue101_1"). A place without a value is empty.
inline constexpr const char* LEADERBOARD_VALUE = "LeaderboardValue";
inline constexpr const char* LEADERBOARD_NAME = "LeaderboardName";
inline constexpr const char* LEADERBOARD_FLAG = "LeaderboardFlag";

inline std::string leaderboardKey(std::string_view prefix, int board, int place) {
    return std::string(prefix) + std::to_string(board) + "_" + std::to_string(place);
}

// --- Settings screen -------------------------------------------------------
// The player's settings, each applied as it is stored. Volumes are percents
// (100 by default); "Option4" at EFFECTS_OFF silences the sound effects.
inline constexpr const char* MASTER_VOLUME = "MasterVolume";
inline constexpr const char* MUSIC_VOLUME = "MusicVolume";
inline constexpr const char* EFFECTS_VOLUME = "EffectsVolume";
inline constexpr const char* SOUND_MUTED = "SoundMuted";  // 1: no sound at all
inline constexpr int EFFECTS_OFF = 2;
// The window between runs (they replace the old window.txt of the data folder).
inline constexpr const char* WINDOW_WIDTH = "WindowWidth";
inline constexpr const char* WINDOW_HEIGHT = "WindowHeight";
inline constexpr const char* FULLSCREEN = "Fullscreen";
inline constexpr const char* VSYNC = "Vsync";         // 1 (default): swap on the display's refresh
inline constexpr const char* FRAME_CAP = "FrameCap";  // frames a second, 0 none; 60 by default
inline constexpr int FRAME_CAPS[] = {30, 60, 120, 0};  // the caps the settings screen offers
// What a progress reset keeps: the settings, the controls, and the ads
// removed for good (bought, not earned). The controls' per-action keys go by
// their prefixes.
inline constexpr const char* KEPT_BY_RESET[] = {
    MASTER_VOLUME,   MUSIC_VOLUME,         EFFECTS_VOLUME, SOUND_MUTED,    OPTION4,
    WINDOW_WIDTH,    WINDOW_HEIGHT,        FULLSCREEN,     VSYNC,          FRAME_CAP,
    CONTROLS_TYPE,   LEVEL_MAP_FORM,       PLAYER_NAME,    SELECTED_FLAG,  ADS_REMOVED,
    STICK_DEAD_ZONE, STEERING_SENSITIVITY, RUMBLE,
};
inline constexpr const char* KEPT_BY_RESET_PREFIXES[] = {CONTROL_KEY, CONTROL_PAD_BUTTON};

// A numbered key: the number is appended to the prefix as it stands
// ("LevelRank_" + 7 is "LevelRank_7", "HPLevelRank" + 7 is "HPLevelRank7").
inline std::string numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

}  // namespace bendway::keys
