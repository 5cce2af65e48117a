// Drives the player's car for unattended runs (--autopilot): holds the
// throttle and steers with the arrow keys to stay near the road's centre,
// leaning against the drift of a bend. It only presses keys on the scripted
// input backend; it never writes race state.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class ScriptedInput;
}

namespace bendway {

class Autopilot : public engine::Behaviour {
  public:
    static constexpr int EXECUTION_ORDER = -200;  // before the race reads the input
    int executionOrder() const override { return EXECUTION_ORDER; }

    float centre = 0;         // the x it keeps to
    float gain = 0.35f;       // wanted steering per unit off the centre
    float bendLean = 0.75f;   // steering that cancels a bend's drift
    float tolerance = 0.08f;  // how far the keyboard ramp may be off before a key changes

    void Awake() override;
    void Update() override;

    // Steering the car wants this step: -1 full left .. 1 full right.
    float wantedSteering() const;

  private:
    void hold(engine::ScriptedInput& in, int direction);
    engine::ScriptedInput* input();

    int held_ = 0;  // -1 left, 0 none, 1 right
    bool throttle_ = false;
};

}  // namespace bendway
