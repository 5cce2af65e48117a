// The flight of a wrecked computer car: thrown sideways along a parabola
// over the road while its body spins about the road axis and its shadow
// slides below it, then an explosion where it first comes down.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace bendway {

class RollOn : public engine::Behaviour {
  public:
    // Fields, in declaration order.
    engine::AudioClip blast;  // a hard landing
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> shadow;
    engine::Template explosion;
    engine::PooledRef exp;  // empty once it has gone back to the pool
    engine::Vec3 shadowOrgPosition{0, 0, 0};
    float xOfArrow = 0, yOfArrow = 0;
    float speedX = 0, speedY = 0;  // sideways step per frame; rise rate of the arc
    float A = 0, B = 0, C = 0;
    float Coef = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    int isInAir = 0;
    int bounceCount = 0;
    engine::Vec3 prevPosition{0, 0, 0};
    bool rollFlag = false;  // flying
    bool debugFlag = false;

    void rollRight();
    void rollLeft();

    void Start() override;
    void Update() override;

  private:
    void activate();
    // The arc through the car's position, 25 and 50 steps of the current
    // speeds on.
    void setArc();
    void land();
    void explode();
};

}  // namespace bendway
