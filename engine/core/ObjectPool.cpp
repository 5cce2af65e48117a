#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

size_t ObjectPool::templateIndex(const std::string& name) {
    auto at = std::find(templateNames_.begin(), templateNames_.end(), name);
    if (at != templateNames_.end()) return size_t(at - templateNames_.begin());
    templateNames_.push_back(name);
    return templateNames_.size() - 1;
}

GameObject& ObjectPool::take(World& world, const Template& t, const Vec3& position,
                             const Quat& rotation, Transform* parent) {
    std::erase_if(copies_, [](const Copy& c) { return !c.object; });
    size_t kind = templateIndex(t.name);
    for (Copy& c : copies_) {
        if (!c.idle || c.templateIndex != kind) continue;
        c.idle = false;
        GameObject& g = *c.object;
        Transform& tr = g.transform();
        tr.setParent(parent, false);
        tr.setPosition(position);
        tr.setRotation(rotation);
        world.reuse(g);
        g.setActive(true);
        return g;
    }
    GameObject& g = world.instantiate(t, position, rotation, parent);
    copies_.push_back({Ref<GameObject>(g), kind, false});
    return g;
}

void ObjectPool::release(GameObject& object) {
    for (Copy& c : copies_)
        if (c.object.get() == &object) {
            c.idle = true;
            object.setActive(false);
            // Not left among the children of whatever it was placed on.
            object.transform().setParent(nullptr, false);
            return;
        }
    object.world().destroy(&object);
}

int ObjectPool::idleCount() const {
    return int(std::count_if(copies_.begin(), copies_.end(),
                             [](const Copy& c) { return c.idle && c.object; }));
}

}  // namespace engine
