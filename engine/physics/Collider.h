// Base of every collider: a shape attached to a scene object that takes part
// in contacts (solid or trigger), ray casts and overlap queries.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  public:
    ~Collider() override;

    // Triggers report enter and exit but never count as solid contacts.
    bool isTrigger = false;

    // World-space axis-aligned box around the shape.
    virtual Bounds bounds() const = 0;
    // Nearest entry of the ray into the shape within maxDistance; direction is a
    // unit vector. A ray that starts inside the shape does not hit it.
    virtual bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                         RaycastHit& hit) const = 0;
    virtual bool overlapsSphere(const Vec3& centre, float radius) const = 0;

    // The body this collider moves with: on its own object or the nearest ancestor.
    Rigidbody* attachedRigidbody() const;
    // Registration order: contacts are reported in this order.
    uint32_t id() const { return id_; }
    // Attached, active in the hierarchy and enabled: takes part in physics.
    bool live() const { return physics_ && isActiveAndEnabled(); }

  protected:
    void onAttached() override;
    void onDetached() override;
    void onEffectiveActiveChanged(bool active) override;
    void onEnabledChanged() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    uint32_t id_ = 0;
    bool inSweep_ = false;
    mutable Rigidbody* rigidbody_ = nullptr;
    mutable uint64_t rigidbodyVersion_ = 0;
    mutable unsigned rigidbodyGeneration_ = 0;
    mutable bool rigidbodyKnown_ = false;
};

}  // namespace engine
