// Base of the fades in and out: their editor values and the graphics they
// work on.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/hud/UiGraphics.h"

namespace bendway {

class UIFade : public engine::Behaviour {
  public:
    float duration = 0;  // seconds; 0 means 1
    bool shouldRotate = true;
    bool shouldScale = false;

    void Start() override {
        if (duration == 0) duration = 1;
        graphics_.find(gameObject());
    }

  protected:
    UiGraphics graphics_;
};

}  // namespace bendway
