/*
 * Makes templates whose objects throw out one burst of particles and then go. The effects with a
 * single emitter share burst() and differ in look, particle count and lifetime; the explosion is
 * put together separately because it has two emitters. No emitter plays on awake: the PopAndRemove
 * on the root gets the burst size and the lifetime instead. The burst size also goes to the
 * emitter's reserve, and the two must stay equal.
 */
#include "game/scenes/Effects.h"

#include <string>

#include "engine/core/World.h"
#include "game/scenes/PopAndRemove.h"
#include "game/scenes/SceneKit.h"

namespace bendway::scenes {

using namespace engine;

namespace {

constexpr int EXPLOSION_BURST = 45;  // particles from each of the fire and the smoke

Template burst(const char* name, EmitterLook look, int particles, float lifetime) {
    look.rate = 0;  // it only bursts
    // The lambda copies what it uses, since it runs after this function has returned. For `name`
    // that copies just the pointer, so callers must pass a string literal or other text that
    // lasts.
    return {name, [=](World& w) -> GameObject& {
                GameObject& root = w.createObject(name);
                // Upwards, spreading wide.
                ParticleSystem& e = emitter(w, root, "Burst", {0, 0, 0}, {-90, 0, 0}, look);
                e.playOnAwake = false;
                e.reserve(particles);
                auto& pop = root.addComponent<PopAndRemove>();
                pop.popIn = false;
                pop.burst = particles;
                pop.lifetime = lifetime;
                return root;
            }};
}

}  // namespace

Template coinEffectTemplate() {
    return burst("CoinEffect", {{1, 0.9f, 0.3f, 1}, {1, 0.7f, 0.1f, 0}, 0.18f, 0.45f, 0, 4, 70}, 14,
                 0.6f);
}

Template fuelEffectTemplate() {
    return burst("FuelEffect", {{1, 0.65f, 0.15f, 1}, {1, 0.3f, 0.05f, 0}, 0.22f, 0.5f, 0, 4, 70},
                 18, 0.7f);
}

Template nitroEffectTemplate() {
    return burst("NitroEffect", {{0.4f, 0.8f, 1, 1}, {0.2f, 0.3f, 1, 0}, 0.22f, 0.5f, 0, 5, 70}, 18,
                 0.7f);
}

Template dashEffectTemplate() {
    return burst("DashEffect", {{1, 1, 0.85f, 1}, {1, 0.5f, 0.1f, 0}, 0.3f, 0.25f, 0, 7, 80}, 16,
                 0.4f);
}

Template crashEffectTemplate() {
    return burst("CrashEffect",
                 {{1, 0.7f, 0.2f, 1}, {0.25f, 0.22f, 0.2f, 0}, 0.5f, 0.9f, 0, 6, 80, {0, -4, 0}},
                 40, 1.2f);
}

Template explosionEffectTemplate() {
    EmitterLook fire{{1, 0.8f, 0.25f, 1}, {0.9f, 0.2f, 0.05f, 0}, 1.1f, 0.7f, 0, 7, 90, {0, 2, 0}};
    EmitterLook smoke{{0.3f, 0.28f, 0.26f, 0.9f}, {0.15f, 0.15f, 0.15f, 0}, 1.6f, 1.6f, 0, 3,
                      60, {0, 1.5f, 0}};
    return {"Explosion", [=](World& w) -> GameObject& {
                GameObject& root = w.createObject("Explosion");
                // Fire starts at height 0.5 and smoke at 1; each has room for its own 45
                // particles, 90 in all.
                for (ParticleSystem* e :
                     {&emitter(w, root, "Fire", {0, 0.5f, 0}, {-90, 0, 0}, fire),
                      &emitter(w, root, "Smoke", {0, 1, 0}, {-90, 0, 0}, smoke)}) {
                    e->playOnAwake = false;
                    e->reserve(EXPLOSION_BURST);
                }
                // One PopAndRemove on the root serves both emitters, so they share one lifetime.
                auto& pop = root.addComponent<PopAndRemove>();
                pop.popIn = false;
                pop.burst = EXPLOSION_BURST;
                pop.lifetime = 1.8f;
                return root;
            }};
}

}  // namespace bendway::scenes
