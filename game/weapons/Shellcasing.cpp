/*
 * Start schedules Kill after LIFETIME, and Kill destroys the casing's object.
 */
#include "game/weapons/Shellcasing.h"

#include "engine/core/World.h"

namespace bendway {

void Shellcasing::Start() {
    invoke([this] { Kill(); }, LIFETIME);
}

void Shellcasing::Kill() {
    world().destroy(&gameObject());
}

}  // namespace bendway
