// Keeps a grid car, gate or pick-up set in its place on the scrolling road
// until the scripts that drive them take over: it only places itself.
#pragma once

#include "game/vehicles/Vehicle.h"

namespace bendway::scenes {

class RoadRider : public Vehicle {
  protected:
    void OnUpdate() override { placeOnRoad(); }
};

}  // namespace bendway::scenes
