// A box collider: a box of the given size around a centre, both in the
// object's local space, turned and scaled with the object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    BoxCollider(const Vec3& centre_, const Vec3& size_) : centre(centre_), size(size_) {}

    Vec3 centre{0, 0, 0};
    Vec3 size{1, 1, 1};

    // The world box around the turned, scaled box.
    Bounds bounds() const override;
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                 RaycastHit& hit) const override;
    bool overlapsSphere(const Vec3& sphereCentre, float radius) const override;

  private:
    mutable Bounds cached_;
    mutable Vec3 cachedCentre_{0, 0, 0};
    mutable Vec3 cachedSize_{0, 0, 0};
    mutable unsigned cachedVersion_ = 0;
    mutable bool cacheValid_ = false;
};

}  // namespace engine
