/*
 * Keeps copies of templates in one list, each entry marked with its template's index and whether
 * it is idle. Taking flips an idle entry to in use or adds a fresh copy, releasing flips it back,
 * and reserving adds idle ones ahead of need.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

// Templates are told apart by name alone, so two sharing a name share copies. Names are not
// removed, which keeps stored indexes valid.
size_t ObjectPool::templateIndex(const std::string& name) {
    auto at = std::find(templateNames_.begin(), templateNames_.end(), name);
    if (at != templateNames_.end()) return size_t(at - templateNames_.begin());
    templateNames_.push_back(name);
    return templateNames_.size() - 1;
}

GameObject& ObjectPool::take(World& world, const Template& t, const Vec3& position,
                             const Quat& rotation, Transform* parent) {
    // Entries whose object was destroyed go first, since the loop below dereferences a matching
    // idle entry without checking it.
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
        tr.setLocalScale(c.madeScale);
        // The reset comes before activation, so whatever activation sets off finds the state
        // already put back.
        world.reuse(g);
        g.setActive(true);
        return g;
    }
    GameObject& g = world.instantiate(t, position, rotation, parent);
    copies_.push_back({Ref<GameObject>(g), kind, g.transform().localScale(), false});
    return g;
}

void ObjectPool::reserve(World& world, const Template& t, int count) {
    std::erase_if(copies_, [](const Copy& c) { return !c.object; });
    size_t kind = templateIndex(t.name);
    int made = int(std::count_if(copies_.begin(), copies_.end(),
                                 [kind](const Copy& c) { return c.templateIndex == kind; }));
    // Copies in use count too: with three out and two idle, a count of 8 makes three more.
    if (made >= count) return;
    copies_.reserve(copies_.size() + size_t(count - made));
    for (; made < count; ++made) {
        // Inactive before the build ends, so it wakes only when handed out.
        world.beginBuild();
        GameObject& g = world.instantiate(t);
        g.setActive(false);
        world.endBuild();
        world.setAside(g);
        copies_.push_back({Ref<GameObject>(g), kind, g.transform().localScale(), true});
    }
}

void ObjectPool::release(GameObject& object) {
    for (Copy& c : copies_)
        if (c.object.get() == &object) {
            c.idle = true;
            // Counted before the object is switched off, so anything that reacts to the switch
            // already finds its PooledRef empty.
            ++object.poolReturns_;
            object.setActive(false);
            // Not left among the children of whatever it was placed on.
            object.transform().setParent(nullptr, false);
            return;
        }
    object.world().destroy(&object);
}

int ObjectPool::idleCount() const {
    // A destroyed copy can linger in the list until the next take or reserve, hence the second
    // test.
    return int(std::count_if(copies_.begin(), copies_.end(),
                             [](const Copy& c) { return c.idle && c.object; }));
}

}  // namespace engine
