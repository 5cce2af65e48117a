/*
 * Steps the sign by the player's speed.z each unpaused frame, not scaled by frame time. The test
 * for z -50 comes before the step, so a sign leaves on the frame after it gets there.
 */
#include "game/vehicles/SignBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/race/GamePlay.h"
#include "game/vehicles/Player.h"

namespace bendway {

void SignBoard::Update() {
    if (GamePlay::agent && GamePlay::agent->isPaused == 1) return;
    engine::Vec3 p = transform().position();
    if (p.z <= -50) {
        // Kept for the next bend's signs.
        if (GamePlay::agent)
            GamePlay::agent->trackPool.release(gameObject());
        else
            world().destroy(&gameObject());
        return;
    }
    if (GamePlay::player) {
        p.z -= GamePlay::player->speed.z;
        transform().setPosition(p);
    }
}

}  // namespace bendway
