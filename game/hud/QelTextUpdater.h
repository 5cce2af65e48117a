// One HUD label that mirrors a piece of the race state; `number` picks
// which. It polls every step and rewrites its text only when it would
// differ, so a steady label costs no text rebuild.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bendway {

class QelTextUpdater : public engine::Behaviour {
  public:
    // Reads what the race controller and the cars wrote this step.
    static constexpr int EXECUTION_ORDER = 100;
    int executionOrder() const override { return EXECUTION_ORDER; }

    int number = 0;
    engine::Ref<engine::Text> textComponent;
    engine::Vec3 ActualScale{1, 1, 1};
    float updateInterval = 0;  // throttle of the speed and clock labels
    double lastInterval = 0;   // real time of their last rewrite

    void Start() override;
    void Update() override;

    // Pulse: grow to ActualScale x scl, then settle back.
    void scaleEffect(float scl);
    void scaleActual();
    // Zero-padded to four digits: 7 gives "0007", 12345 stays "12345".
    static void stringIn00xFormat(int n, std::string& out);
    // Shows the rise after the score, then the score alone 0.5 s later.
    engine::Seq addScore(int scr);
    // Smash counts take the colour of the cars to smash.
    engine::Seq setRespectiveColor();

  private:
    // Assigns text_ when the label shows something else; true if it did.
    bool show();
    // At most once a `period` of real time, which runs on while paused.
    bool due(float period);
    void showRaceTime(float t);

    std::string text_;  // composed here each step, kept for its capacity
};

}  // namespace bendway
