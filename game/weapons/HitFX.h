// The spray a shot leaves where it hits; removes itself after its time.
#pragma once

#include "engine/core/Behaviour.h"

namespace bendway {

class HitFX : public engine::Behaviour {
  public:
    float timeoutTime = 0.3f;

    void Start() override;
    void Kill();
};

}  // namespace bendway
