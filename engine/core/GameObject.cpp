#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& added = *c;
    added.owner_ = this;
    components_.push_back(std::move(c));
    world_->componentAdded(added);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void GameObject::parentChanged() { refreshActiveInHierarchy(); }

void GameObject::refreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy());
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_->activeChanged(*this, now);
    // Handlers may add, re-parent or reorder children while we walk: walk a
    // copy, kept on the world's stack so a walk allocates nothing once warm.
    std::vector<Transform*>& stack = world_->activationWalk_;
    const size_t begin = stack.size();
    const auto& children = transform_.children();
    stack.insert(stack.end(), children.begin(), children.end());
    const size_t end = stack.size();
    for (size_t i = begin; i < end; ++i) stack[i]->gameObject().refreshActiveInHierarchy();
    stack.resize(begin);
}

}  // namespace engine
