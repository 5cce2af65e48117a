// A driving button (throttle, steering, nitro, paint, fire): writes the race
// controller's inputs, which the race loop and the cars read.
#pragma once

#include "engine/core/Math.h"
#include "game/menus/ButtonListener.h"

namespace bendway {

class ButtonResponder_Controls : public ButtonListener {
  public:
    static constexpr int THROTTLE = 1, STEER_RIGHT = 2, STEER_LEFT = 3, NITRO = 4, PAINT = 5,
                         FIRE = 10;

    int buttonNumber = 0;

    // Spends a nitro: a kick of the camera, a full or partial tank by mode, the sound.
    void assignNitro();
    // When the nitro's camera kick has ended.
    void Reset();
    // Shows, hides and places the button for the race's control type; again
    // whenever the settings change it during the race.
    void applyControlType();

  protected:
    void OnStart() override;
    void OnButtonDown() override;
    void OnButtonHold() override;
    void OnButtonClicked() override;
    void OnButtonExit() override;

  private:
    void press();
    void release();

    engine::Vec2 touchPosition_{};
    bool placed_ = false;  // touchPosition_ taken
};

}  // namespace bendway
