// A rigid body: velocity and spin integrated each physics step, gravity, drag
// and forces. It moves its object's transform; contacts are not resolved (the
// game moves things by script), they are only reported.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // mass-scaled, spread over the next step
    Acceleration,    // mass-free, spread over the next step
    Impulse,         // mass-scaled, at once
    VelocityChange,  // mass-free, at once
};

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    Vec3 velocity{0, 0, 0};         // world units per second
    Vec3 angularVelocity{0, 0, 0};  // world axis times radians per second
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Moved only by its transform; forces and gravity leave it alone.
    bool isKinematic = false;

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Spin is treated as that of a body whose inertia equals its mass on every axis.
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from position, falling off linearly to nothing at radius (radius
    // 0: no falloff). The direction is taken from a centre upwardsModifier below
    // position, which lifts the body; the falloff uses the true distance.
    void addExplosionForce(float force, const Vec3& position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    // Simulated: active, enabled and not kinematic.
    bool simulated() const { return !isKinematic && isActiveAndEnabled(); }

  protected:
    void onAttached() override;
    void onDetached() override;
    void onReused() override;

  private:
    friend class PhysicsWorld;
    // One physics step of dt seconds.
    void integrate(const Vec3& gravity, float dt);

    PhysicsWorld* physics_ = nullptr;
    Vec3 force_{0, 0, 0};   // accumulated until the next step, as acceleration
    Vec3 torque_{0, 0, 0};  // likewise, as angular acceleration
};

}  // namespace engine
