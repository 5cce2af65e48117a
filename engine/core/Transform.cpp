/*
 * Keeps local position, rotation and scale as the source and derives world values from them and
 * the parent chain. Local setters mark the subtree dirty and raise versions; localToWorld rebuilds
 * a dirty matrix on demand, parents first, and worldToLocal keeps its inverse while the version
 * stands. World setters convert into the parent's space and end in the local setters, so they
 * cannot skip the marking.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Quat eulerToQuat(const Vec3& d) {
    Quat qy = glm::angleAxis(d.y * DEG2RAD, Vec3(0, 1, 0));
    Quat qx = glm::angleAxis(d.x * DEG2RAD, Vec3(1, 0, 0));
    Quat qz = glm::angleAxis(d.z * DEG2RAD, Vec3(0, 0, 1));
    return qy * qx * qz;
}

// fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-6 rounds to exactly 360
// once 360 is added, and the last test turns that into 0.
static float wrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 quatToEuler(const Quat& q) {
    // R = Ry * Rx * Rz; m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis and only their combination
        // can be read. z is set to 0 and y takes the whole turn: (90, 50, 20) comes back as (90,
        // 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(x * RAD2DEG), wrapDegrees(y * RAD2DEG), wrapDegrees(z * RAD2DEG)};
}

// The early return relies on localToWorld cleaning all ancestors before the transform itself, so a
// clean one never sits under a dirty one. Repeated moves before a read raise only this version,
// not the children's; a cache should therefore read localToWorld when it records a version.
void Transform::markDirty() {
    ++version_;
    if (dirty_) return;  // descendants of a dirty transform are dirty already
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = q;
    markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Translation * rotation * scale, written out: the same figures
        // without two full matrix products.
        glm::mat3 r = glm::mat3_cast(localRotation_);
        Mat4 local(Vec4(r[0] * localScale_.x, 0), Vec4(r[1] * localScale_.y, 0),
                   Vec4(r[2] * localScale_.z, 0), Vec4(localPosition_, 1));
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const {
    const Mat4& m = localToWorld();
    if (inverseVersion_ != version_) {
        inverse_ = glm::inverse(m);
        inverseVersion_ = version_;
    }
    return inverse_;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quat& q) {
    // Takes the parent's turn out first: for a world turn of 30 degrees about y under a parent at
    // 90, the local one is -60.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// A product per axis that ignores the rotations in between: a child turned 90 degrees about z
// under a parent scaled (2, 1, 1) still reports (2, 1, 1).
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::translate(const Vec3& delta, Space space) {
    if (space == Space::Self)
        setPosition(position() + rotation() * delta);
    else
        setPosition(position() + delta);
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    Quat r = eulerToQuat(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    Quat r = glm::angleAxis(degrees * DEG2RAD, glm::normalize(axis));
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat r = glm::angleAxis(degrees * DEG2RAD, glm::normalize(axis));
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    Vec3 up = worldUp;
    // An up nearly parallel to the direction would make the cross product below vanish; +z stands
    // in, as when looking straight up with the default up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
    // Forward is +z, so build the basis by hand rather than with a -z camera convention.
    Vec3 right = glm::normalize(glm::cross(up, dir));
    Vec3 realUp = glm::cross(dir, right);
    setRotation(glm::quat_cast(glm::mat3(right, realUp, dir)));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
    // World values must be read before the link changes, since afterwards they would be derived
    // from the new parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    owner_->world().structureChanged();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    dirty_ = false;  // force the mark to reach the children
    markDirty();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 3 under a parent of scale 2 gives local 1.5; an axis the parent flattens to
        // 0 gets 0 instead of a division by zero.
        setLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0));
    }
    owner_->parentChanged();
}

Transform* Transform::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // Each part of the path is matched against direct children only. When the rest of the path
    // fails under one match, the search goes on to the next child of the same name.
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* t = c->find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    owner_->world().structureChanged();
    // The index counts places after this transform has been taken out: moving A to 1 in A, B, C
    // gives B, A, C. Clamping lets setAsLastSibling pass a huge number.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
    ++version_;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
