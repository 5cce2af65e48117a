// Runs a timed sequence that toggles a light every half second of game time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace bendway {

class Pulser : public engine::Behaviour {
public:
    int pulses = 0;
    bool lit = false;

    void Start() override { startSequence(pulse()); }

private:
    engine::Seq pulse() {
        for (;;) {
            co_await engine::wait(0.5);
            lit = !lit;
            ++pulses;
        }
    }
};

}  // namespace bendway
