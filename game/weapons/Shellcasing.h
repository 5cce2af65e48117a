// A spent casing thrown from a gun: falls away and removes itself after 2 s,
// as a timed effect does.
#pragma once

#include "game/weapons/HitFX.h"

namespace bendway {

class Shellcasing : public HitFX {
  public:
    static constexpr float LIFETIME = 2;

    Shellcasing() { timeoutTime = LIFETIME; }
};

}  // namespace bendway
