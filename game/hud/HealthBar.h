// Fills its image from the race's health, a third a hit. Hidden in the
// police chase; shown in smash and crash, where the hits end the run.
#pragma once

#include "game/hud/RaceBar.h"

namespace bendway {

class HealthBar : public RaceBar {
  public:
    void Start() override;

  protected:
    float fillOf(const GamePlay& race) const override;
};

}  // namespace bendway
