/*
 * Start schedules Kill after LIFETIME, and touching an Enemy takes damage off its currStrength and
 * calls Kill early. Kill returns the shot to the pool, and onReused clears the velocity left from
 * its last flight.
 */
#include "game/weapons/Projectile.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/state/Monitor.h"
#include "game/vehicles/Enemy.h"

namespace bendway {

using namespace engine;

void Projectile::Start() {
    invoke([this] { Kill(); }, LIFETIME);
}

void Projectile::Update() {
    auto* body = getComponent<Rigidbody>();
    if (!body) return;
    // Forward speed tells whether the shot is already halted; without that test the second paused
    // frame would overwrite vel with zeros.
    if (Monitor::isPaused == 1 && body->velocity.z != 0) {
        vel = body->velocity;
        body->velocity = {0, 0, 0};
    } else if (Monitor::isPaused == 0 && body->velocity.z == 0) {
        body->velocity = vel;
    }
}

void Projectile::OnTriggerEnter(Collider& other) {
    GameObject& car = other.gameObject();
    Enemy* enemy = car.getComponent<Enemy>();
    if (!enemy) return;
    enemy->currStrength -= damage;
    if (hitFX) world().pool().take(world(), hitFX, car.transform().position(), Quat(1, 0, 0, 0));
    Kill();
}

void Projectile::Kill() {
    world().pool().release(gameObject());
}

}  // namespace bendway
