// Spins a part about its own axes each frame; about y it turns with the
// player's speed (fans, rotors, wheels that show how fast the car goes).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace bendway {

class RotateContinuousBy : public engine::Behaviour {
  public:
    engine::Vec3 rotation{0, 0, 0};  // degrees per frame about x, y, z

    void Update() override;
};

}  // namespace bendway
