// A model with lean poses only: leans with the race's steering, smoothed.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace bendway {

class AnimationPlaying : public engine::Behaviour {
  public:
    engine::Ref<engine::AnimationState> leanLeft, leanRight;
    float inputSteer = 0;

    void Start() override;
    void Update() override;
};

}  // namespace bendway
