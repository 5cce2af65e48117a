// A trigger gate across the road: counts what enters and leaves it.
#pragma once

#include "engine/core/Behaviour.h"

namespace bendway {

class GateCounter : public engine::Behaviour {
public:
    int enters = 0;
    int exits = 0;

    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
};

}  // namespace bendway
