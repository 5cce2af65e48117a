// A two-line ticker: both lines slide left by `speed` a step, and a line
// that leaves the left bound comes back one ticker width behind the other.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bendway {

class MovingText : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> textLine1, textLine2;
    float speed = 0;  // units a step

    void Start() override;
    void Update() override;

  private:
    float tickerWidth();
};

}  // namespace bendway
