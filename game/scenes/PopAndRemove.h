// Scene content that shows itself and goes: pops in from zero scale or
// bursts its particle emitters (when asked), then removes its object after
// its lifetime (back to the world's pool when it came from there), shrinking
// away first when asked. Knock-out labels and the celebration burst carry it.
#pragma once

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace bendway::scenes {

class PopAndRemove : public engine::Behaviour {
  public:
    float lifetime = 1.5f;
    bool popIn = true;
    bool popOut = false;  // shrinks away over its last quarter second
    int burst = 0;        // particles each emitter below gives out at once

    void Start() override {
        if (popIn) {
            engine::Vec3 full = transform().localScale();
            transform().setLocalScale({0, 0, 0});
            engine::Tween::scaleTo(gameObject(), full,
                                   {.duration = 0.25f, .ease = engine::EaseType::OutBack});
        }
        if (burst > 0) burstFrom(gameObject());
        if (popOut)
            engine::Tween::scaleTo(gameObject(), {0, 0, 0},
                                   {.duration = 0.25f,
                                    .delay = std::max(lifetime - 0.25f, 0.0f),
                                    .ease = engine::EaseType::InBack});
        invoke([this] { world().pool().release(gameObject()); }, lifetime);
    }

  private:
    // Depth first, as getComponentsInChildren lists them, without a list to grow.
    void burstFrom(engine::GameObject& g) {
        if (!g.activeInHierarchy()) return;
        for (auto& c : g.components())
            if (auto* e = dynamic_cast<engine::ParticleSystem*>(c.get())) e->emit(burst);
        for (engine::Transform* child : g.transform().children()) burstFrom(child->gameObject());
    }
};

}  // namespace bendway::scenes
