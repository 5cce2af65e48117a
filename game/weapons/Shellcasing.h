// A spent casing thrown from a gun: tumbles as it falls away and removes
// itself after 2 s, as a timed effect does.
#pragma once

#include "engine/physics/Rigidbody.h"
#include "game/weapons/HitFX.h"

namespace bendway {

class Shellcasing : public HitFX {
  public:
    static constexpr float LIFETIME = 2;

    Shellcasing() { timeoutTime = LIFETIME; }

    void Awake() override {
        if (auto* body = getComponent<engine::Rigidbody>()) body->angularVelocity = {0, 14, 9};
    }
};

}  // namespace bendway
