// The start sequence: the signal glows red, the numbers count down, "GO!"
// shows in green and the race starts at that moment.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace bendway {

class CountDown : public engine::Behaviour {
  public:
    float interval = 0;
    int maxValue = 3;
    engine::Ref<engine::GameObject> signal;
    engine::Vec3 actualScale{1, 1, 1};

    void Awake() override;
    void Start() override;

  private:
    engine::Seq startCountDown();
    void setSignalColor(const engine::Color& c);
};

}  // namespace bendway
