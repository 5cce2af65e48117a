// A piece of data or behaviour attached to a scene object.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

// The interface's kinds of component, fixed when one is made: laying out
// reads them instead of asking the type system a few times per component.
enum class UiKind : unsigned char {
    None,
    RectTransform,
    Graphic,
    Selectable,
    ScrollRect,
    RectMask,
    MeshEffect
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    UiKind uiKind() const { return uiKind_; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

protected:
    explicit Component(UiKind kind) : uiKind_(kind) {}

    // Engine-side hooks for components the engine itself provides (colliders,
    // renderers, sources): attached to an object, and its effective state changed.
    virtual void onAttached() {}
    virtual void onEffectiveActiveChanged(bool /*active*/) {}
    virtual void onDetached() {}
    virtual void onEnabledChanged() {}
    // A pool hands the object out again: put back what its last use changed,
    // so that it starts as a fresh copy of its template would.
    virtual void onReused() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool destroyQueued_ = false;
    UiKind uiKind_ = UiKind::None;
};

}  // namespace engine
