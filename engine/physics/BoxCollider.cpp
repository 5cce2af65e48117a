#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

Bounds BoxCollider::bounds() const {
    const Mat4& m = transform().localToWorld();
    unsigned version = transform().version();
    if (cacheValid_ && version == cachedVersion_ && centre == cachedCentre_ && size == cachedSize_)
        return cached_;
    Vec3 half = glm::abs(size) * 0.5f;
    Vec3 c(m * Vec4(centre, 1));
    Vec3 e;
    for (int i = 0; i < 3; ++i)
        e[i] = std::abs(m[0][i]) * half.x + std::abs(m[1][i]) * half.y + std::abs(m[2][i]) * half.z;
    cached_ = Bounds::fromCentreExtents(c, e);
    cachedCentre_ = centre;
    cachedSize_ = size;
    cachedVersion_ = version;
    cacheValid_ = true;
    return cached_;
}

// Slab test against an axis-aligned box; tEnter is the entry distance, axis and
// sign name the face entered (sign -1: the min face).
static bool slab(const Vec3& o, const Vec3& d, const Vec3& lo, const Vec3& hi, float maxT,
                 float& tEnter, int& axis, float& sign) {
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    axis = -1;
    sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (lo[i] - o[i]) * inv;
        float t2 = (hi[i] - o[i]) * inv;
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (axis < 0 || tMin < 0 || tMin > maxT) return false;  // inside, behind or too far
    tEnter = tMin;
    return true;
}

bool BoxCollider::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                          RaycastHit& hit) const {
    Bounds b = bounds();
    float t;
    int axis;
    float sign;
    if (!slab(origin, direction, b.min, b.max, maxDistance, t, axis, sign)) {
        // The world box holds the turned box, so missing it misses the box, except
        // when the ray starts inside the world box but outside the box itself.
        if (!b.contains(origin)) return false;
    }
    const Mat4& m = transform().localToWorld();
    glm::mat3 basis(m);
    if (std::abs(glm::determinant(basis)) < 1e-12f) return false;  // squashed flat
    Mat4 inv = glm::inverse(m);
    // The map is affine, so the ray parameter is the same in both frames: t
    // measured in the local frame is the world distance along the unit direction.
    Vec3 o(inv * Vec4(origin, 1));
    Vec3 d(inv * Vec4(direction, 0));
    Vec3 half = glm::abs(size) * 0.5f;
    if (!slab(o, d, centre - half, centre + half, maxDistance, t, axis, sign)) return false;
    Vec3 localNormal(0);
    localNormal[axis] = sign;
    hit.distance = t;
    hit.point = origin + direction * t;
    hit.normal = glm::normalize(glm::transpose(glm::inverse(basis)) * localNormal);
    hit.collider = const_cast<BoxCollider*>(this);
    hit.gameObject = &gameObject();
    return true;
}

bool BoxCollider::overlapsSphere(const Vec3& sphereCentre, float radius) const {
    Bounds b = bounds();
    Vec3 nearest = glm::clamp(sphereCentre, b.min, b.max);
    Vec3 gap = sphereCentre - nearest;
    if (glm::dot(gap, gap) > radius * radius) return false;
    // Closest point of the turned box: clamp along each of its scaled axes.
    const Mat4& m = transform().localToWorld();
    Vec3 c(m * Vec4(centre, 1));
    Vec3 closest = c;
    Vec3 offset = sphereCentre - c;
    for (int k = 0; k < 3; ++k) {
        Vec3 axis(m[k]);
        float len = glm::length(axis);
        if (len < 1e-12f) continue;
        axis /= len;
        float half = std::abs(size[k]) * 0.5f * len;
        closest += axis * std::clamp(glm::dot(offset, axis), -half, half);
    }
    Vec3 d = sphereCentre - closest;
    return glm::dot(d, d) <= radius * radius;
}

}  // namespace engine
