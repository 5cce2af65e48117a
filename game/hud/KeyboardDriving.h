// The race's keys and pad buttons besides steering and throttle (which the
// race loop reads as axes): nitro, paint and fire through the driving
// buttons' own actions, and pause by key, pad, the window losing focus or
// the pad in use being unplugged. Lives on an object of its own that is
// always shown, since the driving buttons are hidden on the desktop.
//
// The keys and pad buttons are the player's (game/controls/RaceControls.h);
// Escape pauses too, whatever is bound. Only the player resumes: a pause
// for focus or a pad stays when the window or a pad comes back.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/hud/ButtonResponderPause.h"
#include "game/hud/ButtonResponder_Controls.h"

namespace bendway {

class KeyboardDriving : public engine::Behaviour {
  public:
    // After the race loop, before panels read their keys.
    static constexpr int EXECUTION_ORDER = -50;
    int executionOrder() const override { return EXECUTION_ORDER; }

    engine::Ref<ButtonResponder_Controls> nitroButton;
    engine::Ref<ButtonResponderPause> pauseButton;

    void Update() override;

  private:
    void drive();
    bool wasFiring_ = false;
    bool pausedForFocus_ = false;  // this loss of focus has paused the race once
};

}  // namespace bendway
