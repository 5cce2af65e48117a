// A HUD bar that records its layout when it starts (scale, anchored
// position and size), published as the latest bar in `agent`.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace bendway {

class QelBarUpdater : public engine::Behaviour {
  public:
    int number = 0;
    engine::Ref<engine::RectTransform> rect;
    engine::Vec3 ActualScale{1, 1, 1};
    engine::Vec2 ActualPosition{0, 0};
    engine::Vec2 ActualSize{0, 0};
    static engine::Ref<QelBarUpdater> agent;

    void Start() override;
};

}  // namespace bendway
