// Fades an interface element out (optionally spinning and growing) and then
// removes it: its raw image, image and text, whichever it carries.
#pragma once

#include "game/hud/UIFade.h"

namespace bendway {

class UIFadeOut : public UIFade {
  public:
    // An image-only element fading over exactly this long stays, invisible.
    static constexpr float KEPT_IMAGE_DURATION = 0.7f;

    void Update() override;
};

}  // namespace bendway
