// Marks a road hazard: an object on the road that a car crashes into
// (tagged "RoadObject", Player's roadside contact). It has no behaviour.
#pragma once

#include "engine/core/Behaviour.h"

namespace bendway {

class RoadObjectsCollider : public engine::Behaviour {};

}  // namespace bendway
