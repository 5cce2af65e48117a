// Bounces its object up and down with tweens, one after another, counting them.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace bendway {

class Bobber : public engine::Behaviour {
public:
    float height = 2;
    int bounces = 0;

    void Start() override { bounce(); }

private:
    void bounce() {
        engine::Vec3 p = transform().position();
        p.y = bounces % 2 ? p.y - height : p.y + height;
        engine::Tween::moveTo(gameObject(), p,
                              {.duration = 0.75f, .ease = engine::EaseType::InOutSine, .onComplete = [this] {
                                   ++bounces;
                                   bounce();
                               }});
    }
};

}  // namespace bendway
