// A shot in flight: lives 2 s, hangs in the air while the race is paused and
// carries on at its old velocity afterwards, and ends on the first car it
// reaches, leaving its hit effect there. Anything else it passes through.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Templates.h"

namespace bendway {

class Projectile : public engine::Behaviour {
  public:
    static constexpr float LIFETIME = 2;

    engine::Template hitFX;
    float damage = 1;  // shot strength a hit takes
    engine::Vec3 vel{0, 0, 0};

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Kill();

  protected:
    void onReused() override { vel = {0, 0, 0}; }
};

}  // namespace bendway
