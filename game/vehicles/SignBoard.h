// A bend warning sign: rides towards the player with the road and clears
// itself once behind.
#pragma once

#include "engine/core/Behaviour.h"

namespace bendway {

class SignBoard : public engine::Behaviour {
  public:
    void Update() override;
};

}  // namespace bendway
