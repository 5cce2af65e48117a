// Blinks an interface element: toggles its raw image, image and text on and
// off every `interval` seconds of game time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/hud/UiGraphics.h"

namespace bendway {

class UIBlink : public engine::Behaviour {
  public:
    float interval = 0;   // seconds; 0 means 0.5
    float nextFrame = 0;  // game time of the next toggle

    void Awake() override;
    void Start() override;
    void Update() override;

  protected:
    UiGraphics graphics_;
};

}  // namespace bendway
