// The shot strength of a computer car. Shots lower it; at nothing the car
// is shot to pieces (1000 marks it until the car comes back fresh) and rolls
// over, which scores in the shooting mode.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace bendway {

class Enemy : public engine::Behaviour {
  public:
    static constexpr float SHOT_TO_PIECES = 1000;

    engine::Ref<engine::GameObject> shadow;
    float fullStrength = 100;
    float currStrength = 0;

    void setFullStrength();
    void destroy();

    void Start() override;
    void Update() override;
};

}  // namespace bendway
