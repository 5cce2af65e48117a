/*
 * Turns pushes and spins into motion of the object's transform. Calls between steps either change
 * the velocities at once or gather in force_ and torque_, which integrate() spends and clears on
 * the next step that has time to run. Kinematic bodies take no pushes.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (physics_) physics_->removeRigidbody(*this);
}

void Rigidbody::onAttached() {
    world().physics().addRigidbody(*this);
}

void Rigidbody::onDetached() {
    if (physics_) physics_->removeRigidbody(*this);
}

// Clears motion and pending pushes only; mass, drag and the flags keep their values.
void Rigidbody::onReused() {
    velocity = angularVelocity = force_ = torque_ = Vec3(0);
}

// Keeps the divisions by mass finite when mass is zero or negative.
static float safeMass(float m) {
    return m > 1e-6f ? m : 1e-6f;
}

// With mass 2, a force of 10 adds 5 to the pending acceleration, so a 0.02 s step gains 0.1 of
// speed; as an Impulse it adds 5 at once.
void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force / safeMass(mass);
            break;
        case ForceMode::Acceleration:
            force_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force / safeMass(mass);
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque / safeMass(mass);
            break;
        case ForceMode::Acceleration:
            torque_ += torque;
            break;
        case ForceMode::Impulse:
            angularVelocity += torque / safeMass(mass);
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
}

void Rigidbody::addExplosionForce(float force, const Vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    Vec3 body = transform().position();
    float distance = glm::length(body - position);
    if (radius > 0 && distance > radius) return;
    // At distance 4 with radius 10 the falloff is 0.6, so a force of 100 pushes with 60.
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    Vec3 away = body - (position - Vec3(0, upwardsModifier, 0));
    float len = glm::length(away);
    // A body exactly at the lowered centre has no direction to normalize, so it goes straight up.
    Vec3 dir = len > 1e-6f ? away / len : Vec3(0, 1, 0);
    addForce(dir * (force * falloff), mode);
}

void Rigidbody::integrate(const Vec3& gravity, float dt) {
    if (!simulated()) {
        // Dropped, so that pushes gathered earlier don't all fire when the body is simulated
        // again.
        force_ = torque_ = Vec3(0);
        return;
    }
    if (dt <= 0) return;  // paused: forces wait for the clock
    Vec3 accel = force_ + (useGravity ? gravity : Vec3(0));
    velocity += accel * dt;
    // The clamp stops strong drag from reversing motion: drag 100 over 0.02 s would give a factor
    // of -1.
    velocity *= std::max(0.0f, 1 - drag * dt);
    angularVelocity += torque_ * dt;
    angularVelocity *= std::max(0.0f, 1 - angularDrag * dt);
    force_ = torque_ = Vec3(0);
    Transform& t = transform();
    if (velocity != Vec3(0)) t.setPosition(t.position() + velocity * dt);
    float spin = glm::length(angularVelocity);
    if (spin > 1e-9f)
        t.setRotation(
            glm::normalize(glm::angleAxis(spin * dt, angularVelocity / spin) * t.rotation()));
}

}  // namespace engine
