// The race scripts' process-wide values that belong to one race. They live
// in one record so that a race start puts every one of them back at once;
// scripts reach them under their own names (Player::sideHitFlag, ...).
// Values meant to outlast a race (the help panels' "don't show again", the
// service bridge, the driver roster) are not here.
#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace bendway {

struct RaceStatics {
    // Player: crash flags shared with the crash panel, the hit window, and
    // the car to move out of the way on resuming.
    int sideHitFlag = 0;
    int opponentHitFlag = 0;
    bool isPlayerGotHit = false;
    engine::Ref<engine::GameObject> targetOpp;
    // OppTextureManager: police paints handed out so far.
    int textureNumber = 0;
    // Monitor: fire control held, projectiles paused, gun power.
    bool shouldFire = false;
    int isPaused = 0;
    int currentPower = 0;

    friend bool operator==(const RaceStatics&, const RaceStatics&) = default;
};

inline RaceStatics raceStatics;

// Called by the race controller as a race is created.
inline void resetRaceStatics() { raceStatics = RaceStatics{}; }

}  // namespace bendway
