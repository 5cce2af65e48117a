// Runs its renderer's texture along at a steady rate: the light on the
// energy guns' charge strips.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace bendway {

class Lightning : public engine::Behaviour {
  public:
    engine::Vec2 scrollRate{0, 1};  // texture units per second

    void Update() override;
};

}  // namespace bendway
