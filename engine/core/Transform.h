// Placement of a scene object: local position, rotation and scale under an
// optional parent. World values are derived and cached until something moves.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat eulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), of the same convention.
Vec3 quatToEuler(const Quat& q);

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);

    Vec3 position() const { return Vec3(localToWorld()[3]); }
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }
    Vec3 lossyScale() const;

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    void translate(const Vec3& delta, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    Vec3 transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
    Vec3 inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its world placement; otherwise
    // its local values are kept and it moves with the new parent.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* child(int index) const { return children_.at(size_t(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `more` children besides those it has: parenting them later allocates nothing.
    void reserveChildren(int more) { children_.reserve(children_.size() + size_t(more)); }
    // A descendant by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    bool isChildOf(const Transform& ancestor) const;

    // Bumped by every change of this transform or an ancestor; caches compare it.
    unsigned version() const { return version_; }

private:
    friend class World;
    void markDirty();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{1};
    mutable bool dirty_ = true;
    // worldToLocal() of the version it was worked out at: setting world
    // placements under a parent asks for the parent's again and again.
    mutable Mat4 inverse_{1};
    mutable unsigned inverseVersion_ = ~0u;
    unsigned version_ = 0;
};

}  // namespace engine
