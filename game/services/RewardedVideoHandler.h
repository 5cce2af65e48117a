// Ad buttons of a scene call this; it forwards to the service bridge and,
// once a rewarded video has closed, consumes the outcome so that listeners
// subscribed after it grant nothing.
#pragma once

#include "engine/core/Behaviour.h"

namespace bendway {

class RewardedVideoHandler : public engine::Behaviour {
  public:
    void Start() override;
    void OnDestroy() override;

    void ShowInterstialAd();
    void ShowRewarededAd();
    void GiveBonusPoint();
};

}  // namespace bendway
