// A spinning ring: turns its rectangle clockwise at 60 degrees a second of
// game time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace bendway {

class RotateCircle : public engine::Behaviour {
  public:
    static constexpr float DEGREES_PER_SECOND = 60;

    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::RectTransform> rect_;
};

}  // namespace bendway
