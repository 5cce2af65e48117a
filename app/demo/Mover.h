// Drifts its object along z and weaves it across x with a random phase.
#pragma once

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace bendway {

class Mover : public engine::Behaviour {
public:
    float speed = 0.5f;  // units per step
    float weave = 2.0f;
    float loopLength = 300;  // wraps back to the start after this far
    float phase = 0;
    int steps = 0;

    void Start() override { phase = world().random().range(0.0f, 6.2831853f); }
    void Update() override {
        ++steps;
        engine::Vec3 p = transform().position();
        p.z += speed;
        if (p.z > loopLength) p.z -= loopLength;
        p.x = weave * std::sin(phase + float(world().time().time));
        transform().setPosition(p);
    }
};

}  // namespace bendway
