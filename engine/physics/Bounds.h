// An axis-aligned box in world space: what colliders report and what the
// broad phase sorts and compares.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};

    static Bounds fromCentreExtents(const Vec3& centre, const Vec3& extents) {
        return {centre - extents, centre + extents};
    }
    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    // Touching faces do not count: two boxes overlap only when they share volume
    // (a box of zero size strictly inside another still overlaps it).
    bool intersects(const Bounds& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y &&
               min.z < o.max.z && o.min.z < max.z;
    }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
};

}  // namespace engine
