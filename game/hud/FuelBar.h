// Fills its image from the race's fuel in tenths: full until the fuel
// falls below 100. Shown only in the lap races, the ones that burn fuel.
#pragma once

#include "game/hud/RaceBar.h"

namespace bendway {

class FuelBar : public RaceBar {
  public:
    void Start() override;

  protected:
    float fillOf(const GamePlay& race) const override;
};

}  // namespace bendway
