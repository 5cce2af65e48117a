// The blade set on the player's car in smash and crash: a car it cuts loses
// 100 health, and at none it is wrecked and thrown off the road, counting for
// the goal when it wears the target colour.
#pragma once

#include "engine/core/Behaviour.h"

namespace bendway {

class Blades : public engine::Behaviour {
  public:
    static constexpr float CUT = 100;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace bendway
