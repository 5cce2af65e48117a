#include "game/vehicles/looks/VehicleTexture.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace bendway {

namespace {

void show(const engine::Ref<engine::GameObject>& part, bool on) {
    if (part) part->setActive(on);
}

}  // namespace

void VehicleTexture::Start() {
    int type = world().prefs().getInt(keys::GAME_TYPE, 0);
    // An unknown game type leaves the car as the template made it.
    if (type < 1 || type > 5) return;
    if (mat) mat->texture = type == 3 ? copTexture : normaTexture;
    if (type != 3) show(siren, false);
    show(blades, type == 4);
}

}  // namespace bendway
