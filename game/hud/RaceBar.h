// Base of the HUD bars that fill their image from the race state each step.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

namespace bendway {

class GamePlay;

class RaceBar : public engine::Behaviour {
  public:
    static constexpr int EXECUTION_ORDER = 100;  // after the race's step
    int executionOrder() const override { return EXECUTION_ORDER; }

    engine::Ref<engine::UiImage> img;

    void Update() override;

  protected:
    virtual float fillOf(const GamePlay& race) const = 0;
};

}  // namespace bendway
