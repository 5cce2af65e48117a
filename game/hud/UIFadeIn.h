// Fades an interface element in from invisible (optionally spinning and
// growing): its raw image, image and text, whichever it carries. The alpha
// keeps rising past opaque; the drawing holds it there.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/hud/UiGraphics.h"

namespace bendway {

class UIFadeIn : public engine::Behaviour {
  public:
    float duration = 0;  // seconds; 0 means 1
    bool shouldRotate = true;
    bool shouldScale = false;

    void Start() override;
    void Update() override;

  private:
    UiGraphics graphics_;
};

}  // namespace bendway
