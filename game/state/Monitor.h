// Values shared across race scripts and scenes (fire button, gun power,
// projectile pause) and the roster of rival drivers with the stored draw of
// the next race's 15 rivals.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/state/RaceStatics.h"

namespace bendway {

class Monitor {
public:
    static constexpr int ROSTER_SIZE = 100;
    static constexpr int RIVALS = 15;
    static constexpr int FLAGS = 16;

    // Belong to one race: reset as each race starts.
    static inline bool& shouldFire = raceStatics.shouldFire;
    static inline int& isPaused = raceStatics.isPaused;
    static inline int& currentPower = raceStatics.currentPower;
    static const std::array<std::string, ROSTER_SIZE> playerNames;

    // Draws 15 rivals with 15 different flags, none the player's, and stores them.
    static void shufflePlayerIndexes();
    // The stored rivals in stored order. A stored list that is missing, short
    // or holds anything but roster indexes is replaced by a fresh draw.
    static std::vector<int> getSelectedPlayersIndexes();
};

}  // namespace bendway
