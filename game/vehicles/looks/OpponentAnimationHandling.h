// A rival's rider: rides while the race runs and leans into the road's bend
// ahead, smoothed, standing straight in gentle bends.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace bendway {

class OpponentAnimationHandling : public engine::Behaviour {
  public:
    static constexpr float STRAIGHT_BELOW = 0.3f;  // bends weaker than this do not lean

    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::AnimationState> leanLeft, leanRight;
    float inputHorizontal = 0;
    float inputSteer = 0;
    float initialAnimSpeed = 0.7f;
    bool leftRightAnimation = true;

    void Start() override;
    void Update() override;
};

}  // namespace bendway
