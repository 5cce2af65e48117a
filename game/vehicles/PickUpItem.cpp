#include "game/vehicles/PickUpItem.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/race/GamePlay.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/RoadItem.h"

namespace bendway {

void PickUpItem::OnStart() {
    // As for the gates: placed at its own lap distance from the first step.
    currDistance = distance;
    const int type = GamePlay::agent ? GamePlay::agent->gameType : 0;
    const bool noFuel = type >= GameType::POLICE_CHASE && type <= GameType::SHOOTING;
    const bool noNitro = isSmashMode(type);
    if (!noFuel) return;
    // The walk stops at the first pick-up the mode keeps.
    std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) {
        engine::GameObject& item = child->gameObject();
        if (!item.compareTag("Fuel") && !(noNitro && item.compareTag("Nitro"))) break;
        item.setActive(false);
        world().destroy(&item);
    }
}

void PickUpItem::OnUpdate() {
    placeAndRearm(*this);
}

}  // namespace bendway
