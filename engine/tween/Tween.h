// Script-facing tween calls: Tween::scaleTo(gameObject(), target, {...})
// reaches the tweens of the object's world.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine::Tween {

// The options are taken by value and moved on, so a callback given in a temporary is not copied
// here.
inline void moveTo(GameObject& o, const Vec3& target, TweenOptions options = {}) {
    o.world().tweens().moveTo(o, target, std::move(options));
}
inline void scaleTo(GameObject& o, const Vec3& target, TweenOptions options = {}) {
    o.world().tweens().scaleTo(o, target, std::move(options));
}
inline void rotateTo(GameObject& o, const Vec3& eulerDegrees, TweenOptions options = {}) {
    o.world().tweens().rotateTo(o, eulerDegrees, std::move(options));
}
inline void rotateBy(GameObject& o, const Vec3& turns, TweenOptions options = {}) {
    o.world().tweens().rotateBy(o, turns, std::move(options));
}
inline void shakePosition(GameObject& o, const Vec3& amount, TweenOptions options = {}) {
    o.world().tweens().shakePosition(o, amount, std::move(options));
}
inline void shakeRotation(GameObject& o, const Vec3& amountDegrees, TweenOptions options = {}) {
    o.world().tweens().shakeRotation(o, amountDegrees, std::move(options));
}
// The onComplete of a stopped tween is not called, so follow-up work that must still happen is
// left to the caller.
inline void stop(GameObject& o) {
    o.world().tweens().stop(o);
}
inline int count(const GameObject& o) {
    return o.world().tweens().count(o);
}
// With no object to name a world, this goes to the current one, which need not be the world of a
// given object.
inline void pauseAll() {
    World::current().tweens().pauseAll();
}
// Looks up the current world afresh, so it pairs with pauseAll() only if that world has not
// changed in between.
inline void resumeAll() {
    World::current().tweens().resumeAll();
}

}  // namespace engine::Tween
