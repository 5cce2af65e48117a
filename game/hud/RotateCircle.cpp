/*
 * Scales each turn by delta time, so the speed does not depend on the frame rate: a 0.02 s step
 * turns the rectangle by -1.2 degrees.
 */
#include "game/hud/RotateCircle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bendway {

void RotateCircle::Start() {
    rect_ = getComponent<engine::RectTransform>();
}

void RotateCircle::Update() {
    if (rect_)
        rect_->transform().rotate(engine::Vec3(0, 0, 1),
                                  -DEGREES_PER_SECOND * world().time().deltaTime,
                                  engine::Space::Self);
}

}  // namespace bendway
