/*
 * Applies one fixed turn per call, not scaled by frame time, and holds still while the race is
 * paused.
 */
#include "game/vehicles/looks/RotateContinuousBy.h"

#include "engine/core/Transform.h"
#include "game/race/GamePlay.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

void RotateContinuousBy::Update() {
    GamePlay* race = GamePlay::agent.get();
    if (race && race->isPaused == 1) return;
    Vehicle* player = GamePlay::playerCar();
    // A player speed of 2 gives 14 degrees; rotation.y counts only without a player.
    float y = player ? player->speed.z * 7 : rotation.y;
    transform().rotate(engine::Vec3(rotation.x, y, rotation.z), engine::Space::Self);
}

}  // namespace bendway
