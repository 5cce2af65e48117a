/*
 * Moves the item before testing its z, so children switched off in passing come back only when the
 * new position is more than 200 units behind.
 */
#include "game/vehicles/RoadItem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace bendway {

bool placeAndRearm(Vehicle& item) {
    item.placeOnRoad();
    if (item.transform().position().z >= -REARM_BEHIND) return false;
    for (engine::Transform* child : item.transform().children()) {
        child->gameObject().setActive(true);
        if (auto* box = child->gameObject().getComponent<engine::BoxCollider>())
            box->setEnabled(true);
    }
    return true;
}

}  // namespace bendway
