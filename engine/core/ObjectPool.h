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
    GameObject& take(World& world, const Template& t, const Vec3& position, const Quat& rotation,
                     Transform* parent = nullptr);
    // Sets a copy this pool made aside, inactive, for a later take; anything
    // else is destroyed as usual.
    void release(GameObject& object);
    // Copies waiting for a take.
    int idleCount() const;

  private:
    struct Copy {
        Ref<GameObject> object;  // empty once a scene unload destroyed it
        size_t templateIndex;
        bool idle;
    };
    size_t templateIndex(const std::string& name);

    std::vector<std::string> templateNames_;
    std::vector<Copy> copies_;
};

}  // namespace engine
