// What the gates and the pick-up sets share: they keep their point of the
// lap and, once the player is well past, show and arm their children again
// for the next lap.
#pragma once

#include "game/vehicles/Vehicle.h"

namespace bendway {

inline constexpr float REARM_BEHIND = 200;  // units behind the player

// Places the item on the road; true when it is REARM_BEHIND past the player
// and its children are shown with their box colliders on again.
bool placeAndRearm(Vehicle& item);

}  // namespace bendway
