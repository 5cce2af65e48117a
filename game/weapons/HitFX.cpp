#include "game/weapons/HitFX.h"

#include "engine/core/World.h"

namespace bendway {

void HitFX::Start() {
    invoke([this] { Kill(); }, timeoutTime);
}

void HitFX::Kill() {
    world().destroy(&gameObject());
}

}  // namespace bendway
