// Fades an interface element out (optionally spinning and growing) and then
// removes it: its raw image, image and text, whichever it carries.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/hud/UiGraphics.h"

namespace bendway {

class UIFadeOut : public engine::Behaviour {
  public:
    // An image-only element fading over exactly this long stays, invisible.
    static constexpr float KEPT_IMAGE_DURATION = 0.7f;

    float duration = 0;  // seconds; 0 means 1
    bool shouldRotate = true;
    bool shouldScale = false;

    void Start() override;
    void Update() override;

  private:
    UiGraphics graphics_;
};

}  // namespace bendway
