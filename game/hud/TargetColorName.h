// Names the smash target's colour in its own colour ("RED"), so the target
// is told in words as well as by hue.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bendway {

class TargetColorName : public engine::Behaviour {
  public:
    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::Text> text_;
    int shown_ = 0;  // the colour number on show, 0 before the race sets one
};

}  // namespace bendway
