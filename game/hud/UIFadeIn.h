// Fades an interface element in from invisible (optionally spinning and
// growing): its raw image, image and text, whichever it carries. The alpha
// keeps rising past opaque; the drawing holds it there.
#pragma once

#include "game/hud/UIFade.h"

namespace bendway {

class UIFadeIn : public UIFade {
  public:
    void Start() override;
    void Update() override;
};

}  // namespace bendway
