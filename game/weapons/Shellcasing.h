// A spent casing thrown from a gun; it falls away and removes itself.
#pragma once

#include "engine/core/Behaviour.h"

namespace bendway {

class Shellcasing : public engine::Behaviour {
  public:
    static constexpr float LIFETIME = 2;

    void Start() override;
    void Kill();
};

}  // namespace bendway
