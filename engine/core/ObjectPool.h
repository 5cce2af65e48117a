// Copies of templates set aside for reuse: what a scene makes and clears
// over and over comes back from here instead of being built again, so a
// running game does not allocate for it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace engine {

class World;

class ObjectPool {
  public:
    // An idle copy of the template, placed as World::instantiate places a
    // fresh one, its components' state put back and its scripts woken and
    // started again as a fresh copy's would be (World::reuse); or else a fresh copy.
    // The root comes back at the scale it was made with (a copy may have shrunk itself away).
    GameObject& take(World& world, const Template& t, const Vec3& position, const Quat& rotation,
                     Transform* parent = nullptr);
    // Makes copies ahead, set aside unwoken, until `count` of the template
    // exist: a scene that knows how many it can have out at once asks for
    // them as it is built, and play never makes one.
    void reserve(World& world, const Template& t, int count);
    // Sets a copy this pool made aside, inactive, for a later take; anything
    // else is destroyed as usual.
    void release(GameObject& object);
    // Copies waiting for a take.
    int idleCount() const;

  private:
    struct Copy {
        Ref<GameObject> object;  // empty once a scene unload destroyed it
        size_t templateIndex;
        Vec3 madeScale;
        bool idle;
    };
    size_t templateIndex(const std::string& name);

    std::vector<std::string> templateNames_;
    std::vector<Copy> copies_;
};

// A holder's handle on a copy it took: empty once the copy goes back to the
// pool, and still empty should it come out again for someone else, as a
// handle on a fresh object empties when that is destroyed.
class PooledRef {
  public:
    PooledRef() = default;
    PooledRef(GameObject& object) : object_(object), returns_(object.poolReturns()) {}

    GameObject* get() const {
        GameObject* g = object_.get();
        return g && g->poolReturns() == returns_ ? g : nullptr;
    }
    GameObject* operator->() const {
        GameObject* g = get();
        if (!g) throw EmptyRef();
        return g;
    }
    GameObject& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    Ref<GameObject> object_;
    uint32_t returns_ = 0;
};

}  // namespace engine
