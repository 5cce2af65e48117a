// Pulses a light bar: its colour fades down to grey and back up to white,
// over and over.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace bendway {

class Siren : public engine::Behaviour {
  public:
    static constexpr engine::Color DIM{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};
    static constexpr engine::Color BRIGHT{1, 1, 1, 1};

    engine::MaterialPtr mat;
    int fadeDirection = -1;  // -1 fading down, 1 fading up
    float speed = 25;

    void Start() override;
    void Update() override;
};

}  // namespace bendway
