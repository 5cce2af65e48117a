/*
 * Start schedules Kill after timeoutTime, and Kill hands the object back to the pool.
 */
#include "game/weapons/HitFX.h"

#include "engine/core/World.h"

namespace bendway {

void HitFX::Start() {
    invoke([this] { Kill(); }, timeoutTime);
}

void HitFX::Kill() {
    world().pool().release(gameObject());
}

}  // namespace bendway
