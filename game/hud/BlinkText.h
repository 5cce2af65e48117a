// Blinks a label: toggles the text on its object every `interval` seconds
// of game time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bendway {

class BlinkText : public engine::Behaviour {
  public:
    float interval = 0;   // seconds; 0 means 0.5
    float nextFrame = 0;  // game time of the next toggle

    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Text> text_;
};

}  // namespace bendway
