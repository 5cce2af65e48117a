// Blinks a label: toggles only the text on its object every `interval`
// seconds of game time, leaving any image behind it alone.
#pragma once

#include "game/hud/UIBlink.h"

namespace bendway {

class BlinkText : public UIBlink {
  public:
    void Awake() override;
};

}  // namespace bendway
