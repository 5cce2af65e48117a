// Fills its image from the race's fuel in tenths: full until the fuel
// falls below 100. Hidden in the timed modes, which have no fuel to show.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

namespace bendway {

class FuelBar : public engine::Behaviour {
  public:
    static constexpr int EXECUTION_ORDER = 100;  // after the race's step
    int executionOrder() const override { return EXECUTION_ORDER; }

    engine::Ref<engine::UiImage> img;

    void Start() override;
    void Update() override;
};

}  // namespace bendway
