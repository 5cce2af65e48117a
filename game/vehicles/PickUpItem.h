// A set of fuel, nitro or coin pick-ups lying at its place on the lap. The
// modes that use no fuel (or no nitro) drop those at the start; the set
// shows what is left again once the player is well past it.
#pragma once

#include "game/vehicles/Vehicle.h"

namespace bendway {

class PickUpItem : public Vehicle {
  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace bendway
