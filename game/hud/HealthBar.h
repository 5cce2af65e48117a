// Fills its image from the race's health, a third a hit. Hidden in the
// police chase; shown in smash and crash, where the hits end the run.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

namespace bendway {

class HealthBar : public engine::Behaviour {
  public:
    static constexpr int EXECUTION_ORDER = 100;  // after the race's step
    int executionOrder() const override { return EXECUTION_ORDER; }

    engine::Ref<engine::UiImage> img;

    void Start() override;
    void Update() override;
};

}  // namespace bendway
