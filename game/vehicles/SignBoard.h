// A bend warning sign: rides towards the player with the road and, once
// behind, goes back to the race's pool for the next bend.
#pragma once

#include "engine/core/Behaviour.h"

namespace bendway {

class SignBoard : public engine::Behaviour {
  public:
    void Update() override;
};

}  // namespace bendway
