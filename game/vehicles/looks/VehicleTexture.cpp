#include "game/vehicles/looks/VehicleTexture.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"

namespace bendway {

namespace {

void show(const engine::Ref<engine::GameObject>& part, bool on) {
    if (part) part->setActive(on);
}

}  // namespace

void VehicleTexture::Start() {
    int type = keys::readInt(world().prefs(), keys::GAME_TYPE, 0);
    // An unknown game type leaves the car as the template made it.
    if (type < GameType::LAP_RACE || type > GameType::SHOOTING) return;
    if (mat) mat->texture = type == GameType::POLICE_CHASE ? copTexture : normaTexture;
    if (type != GameType::POLICE_CHASE) show(siren, false);
    show(blades, type == GameType::SMASH_AND_CRASH);
}

}  // namespace bendway
