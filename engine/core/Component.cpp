/*
 * Reaches the transform and the world through the owning object, so a component must be attached
 * before these calls.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    // Setting the same value again tells nobody; otherwise the flag changes first, so the hook
    // already reads the new state.
    if (enabled_ == on) return;
    enabled_ = on;
    owner_->world().structureChanged();
    onEnabledChanged();
    if (auto* b = dynamic_cast<Behaviour*>(this)) owner_->world().behaviourEnabledChanged(*b);
}

}  // namespace engine
