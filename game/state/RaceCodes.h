// Names of the numbers the race keeps in plain int fields: the game type
// (stored under "GameType"), the race status and a vehicle's end code.
#pragma once

namespace bendway {

namespace GameType {
inline constexpr int LAP_RACE = 1;
inline constexpr int KNOCK_OUT = 2;
inline constexpr int POLICE_CHASE = 3;
inline constexpr int SMASH_AND_CRASH = 4;
inline constexpr int SHOOTING = 5;
}  // namespace GameType

namespace RaceStatus {
inline constexpr int NOT_STARTED = 0;  // countdown or help panel still up
inline constexpr int RACING = 1;
inline constexpr int OVER = 2;  // end-of-race canvas up
}  // namespace RaceStatus

// Vehicle::reached: why a car's race is over, or that it is not.
namespace Reached {
inline constexpr int RACING = 0;
inline constexpr int FINISHED = 1;     // crossed the line after the last lap
inline constexpr int OUT_OF_FUEL = 2;  // and stopped
inline constexpr int KNOCKED_OUT = 3;  // and stopped, in the lap races
inline constexpr int GOAL_MET = 4;
inline constexpr int TIME_UP = -4;
inline constexpr int WRECKED = -5;  // with time left, in the smash modes
}  // namespace Reached

// The races run over laps, with fuel and places.
inline constexpr bool isLapRace(int gameType) {
    return gameType == GameType::LAP_RACE || gameType == GameType::KNOCK_OUT;
}

// The modes of wrecking the other cars, where a crash ends the run.
inline constexpr bool isSmashMode(int gameType) {
    return gameType == GameType::SMASH_AND_CRASH || gameType == GameType::SHOOTING;
}

}  // namespace bendway
