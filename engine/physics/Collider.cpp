#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (physics_) physics_->forgetCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Re-resolved only when the hierarchy or its components changed, or a body
    // came or went: cars move every step without changing which body carries them.
    uint64_t version = world().structureVersion();
    unsigned generation = physics_ ? physics_->rigidbodyGeneration() : 0;
    if (!rigidbodyKnown_ || version != rigidbodyVersion_ || generation != rigidbodyGeneration_) {
        rigidbody_ = getComponentInParent<Rigidbody>();
        rigidbodyVersion_ = version;
        rigidbodyGeneration_ = generation;
        rigidbodyKnown_ = true;
    }
    return rigidbody_;
}

void Collider::onAttached() {
    world().physics().addCollider(*this);
}

void Collider::onDetached() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider::onEffectiveActiveChanged(bool) {
    if (physics_) physics_->colliderLiveChanged(*this);
}

void Collider::onEnabledChanged() {
    if (physics_) physics_->colliderLiveChanged(*this);
}

}  // namespace engine
