// The player's rider: rides at the car's speed and leans with the steering.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace bendway {

class AnimationHandling : public engine::Behaviour {
  public:
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::AnimationState> leanLeft, leanRight;
    float inputSteer = 0;
    float initialAnimSpeed = 0.7f;
    bool leftRightAnimation = true;  // whether the model has lean states

    void Start() override;
    void Update() override;
};

}  // namespace bendway
