// Colliders, contacts, ray casts and rigid bodies. One step runs per fixed
// step, after Start and before Update: bodies move, then contacts are found on
// the colliders' world boxes and their handlers called.
//
// Contacts. Two live colliders are in contact while their world axis-aligned
// boxes overlap (bounds(), so a turned box counts by its enclosing box). A
// contact is a trigger contact when either collider is a trigger, a collision
// contact when neither is and at least one of them moves with a simulated
// (non-kinematic) body. Colliders of one object, or of one body, never touch.
// New contacts call OnTriggerEnter / OnCollisionEnter and ended ones the Exit
// handler, on every behaviour of each collider's object (and of the body's
// object when the body sits on an ancestor), with the other collider. Within a
// step exits come first, then enters, each in creation order of the pair.
//
// Ending. A contact ends when the boxes part, or when a collider is disabled or
// its object deactivated: its exit comes in the next physics step. A destroyed
// collider ends its contacts as it is removed, at the end of the step it was
// destroyed in, while both colliders still exist. Behaviours on inactive or
// dying objects are not called. An enter whose collider a handler disabled
// earlier in the same step is dropped, and then has no exit either.
//
// Broad phase: sort and sweep on one axis (the one the colliders spread most
// along), over a persistent array that insertion sort keeps in order; no heap
// allocation per step once the vectors have grown.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class GameObject;

// Whether queries see trigger colliders.
enum class QueryTriggers { Collide, Ignore };

class PhysicsWorld {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void step();

    Vec3 gravity{0, -9.81f, 0};

    // Nearest collider hit along the ray within maxDistance (direction need not
    // be unit length). Rays starting inside a collider do not hit it. Equal
    // distances go to the collider made first.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                 RaycastHit* hit = nullptr, LayerMask layerMask = ALL_LAYERS,
                 QueryTriggers triggers = QueryTriggers::Collide) const;
    // Live colliders touching the sphere, in creation order; out is replaced.
    // Returns how many.
    int overlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out,
                      LayerMask layerMask = ALL_LAYERS,
                      QueryTriggers triggers = QueryTriggers::Collide) const;

    // Contacts open after the last step.
    size_t contactCount() const { return contacts_.size(); }
    size_t colliderCount() const { return colliders_.size(); }

    // Called by colliders and bodies as they come, go and change; not for scripts.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void forgetCollider(Collider& c);
    void colliderLiveChanged(Collider& c);
    void addRigidbody(Rigidbody& b);
    void removeRigidbody(Rigidbody& b);
    unsigned rigidbodyGeneration() const { return rigidbodyGeneration_; }

  private:
    enum class Kind : uint8_t { Trigger, Collision };
    struct Proxy {
        Bounds box;
        Collider* collider;
    };
    struct Contact {
        uint64_t key;  // lower id in the high half: sorts by creation order
        Collider* a;   // the one made first
        Collider* b;
        Kind kind;
    };
    struct Event {
        Contact contact;
        bool enter;
    };

    void integrateBodies();
    void refreshProxies();
    void findContacts();
    void diffContacts();
    void dispatchEvents();
    void dispatch(const Event& e);
    void deliver(Collider& self, Collider& other, Kind kind, bool enter);
    void deliverTo(GameObject& g, Collider& other, Kind kind, bool enter);
    void dropContact(uint64_t key);
    void detachFromSweep(Collider& c);

    World& world_;
    std::vector<Collider*> colliders_;  // creation order
    std::vector<Rigidbody*> bodies_;    // creation order
    std::vector<Proxy> sweep_;          // live colliders, kept sorted by box.min[axis_]
    std::vector<Contact> contacts_;     // open contacts, sorted by key
    std::vector<Contact> found_;        // this step's contacts
    std::vector<Event> events_;
    std::vector<Event> enters_;
    std::vector<Event> owedSpare_;        // removeCollider's lists, for the next one
    std::vector<uint64_t> unsentSpare_;
    int axis_ = 0;       // sweep axis
    size_t cursor_ = 0;  // event being dispatched
    bool dispatching_ = false;
    uint32_t nextId_ = 1;
    unsigned rigidbodyGeneration_ = 1;
};

}  // namespace engine
