/*
 * Keeps a position-sorted list of collider boxes and turns changes in which boxes overlap into
 * enter and exit calls on behaviours. Each step moves the bodies, refreshes and sorts the boxes,
 * builds a fresh contact list, compares it with the open contacts and sends the differences as
 * events. Handlers can disable or remove colliders while events are being sent, so removal clears
 * the pending events and open contacts that refer to the collider. Queries skip the sorted list
 * and ask the registered colliders directly, in creation order.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Callers pass the lower id first, so a pair has one key whichever way round it was found. Ids 3
// and 7 give 3 * 2^32 + 7, which sorts before the key for ids 4 and 5.
static uint64_t contactKey(const Collider& a, const Collider& b) {
    return (uint64_t(a.id()) << 32) | b.id();
}

static bool involves(const Collider* a, const Collider* b, const Collider& c) {
    return a == &c || b == &c;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    colliders_.reserve(512);
    bodies_.reserve(128);
    sweep_.reserve(512);
    contacts_.reserve(512);
    found_.reserve(512);
    events_.reserve(256);
    enters_.reserve(256);
    // A removed collider's owed exits are at most the open contacts and this step's events.
    owedSpare_.reserve(contacts_.capacity() + events_.capacity());
    unsentSpare_.reserve(events_.capacity());
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders and bodies may outlive the world. With the back pointer cleared, a collider's
    // destructor no longer calls into it.
    for (Collider* c : colliders_) {
        c->physics_ = nullptr;
        c->inSweep_ = false;
    }
    for (Rigidbody* b : bodies_) b->physics_ = nullptr;
}

// The order matters: boxes must be read after bodies move, and the comparison needs both contact
// lists complete. Handlers run last because they may change the lists the earlier stages walk.
void PhysicsWorld::step() {
    integrateBodies();
    refreshProxies();
    findContacts();
    diffContacts();
    dispatchEvents();
}

void PhysicsWorld::integrateBodies() {
    float dt = world_.time().deltaTime;
    for (Rigidbody* b : bodies_) b->integrate(gravity, dt);
}

void PhysicsWorld::refreshProxies() {
    Vec3 sum(0), sumSq(0);
    for (Proxy& p : sweep_) {
        p.box = p.collider->bounds();
        Vec3 c = p.box.centre();
        sum += c;
        sumSq += c * c;
    }
    if (sweep_.empty()) return;
    // Sweep along the axis the colliders spread most on (the road runs along z),
    // switching only on a clear difference so the order stays nearly sorted.
    Vec3 spread = sumSq / float(sweep_.size()) - glm::pow(sum / float(sweep_.size()), Vec3(2));
    // Spread is the variance of the box centres: the mean of the squares less the square of the
    // mean. Centres at 0 and 10 give 50 - 25 = 25.
    int widest =
        spread.x >= spread.y ? (spread.x >= spread.z ? 0 : 2) : (spread.y >= spread.z ? 1 : 2);
    // With a spread of 10 on the current axis, another axis at 15 changes nothing, while one at 21
    // takes over and costs a full sort.
    if (widest != axis_ && spread[widest] > 2 * spread[axis_]) {
        axis_ = widest;
        std::stable_sort(sweep_.begin(), sweep_.end(), [a = axis_](const Proxy& x, const Proxy& y) {
            return x.box.min[a] < y.box.min[a];
        });
        return;
    }
    // Things move a little each step, so the order barely changes: insertion
    // sort is close to linear here, and stable, which keeps runs repeatable.
    const int a = axis_;
    for (size_t i = 1; i < sweep_.size(); ++i) {
        Proxy x = sweep_[i];
        size_t j = i;
        // Colliders that went live since the last step sit at the end of the array and are carried
        // to their place here. The strict comparison leaves equal minimums in their existing
        // order.
        while (j > 0 && sweep_[j - 1].box.min[a] > x.box.min[a]) {
            sweep_[j] = sweep_[j - 1];
            --j;
        }
        sweep_[j] = x;
    }
}

void PhysicsWorld::findContacts() {
    found_.clear();
    const size_t n = sweep_.size();
    const int axis = axis_;
    for (size_t i = 0; i < n; ++i) {
        const Proxy& p = sweep_[i];
        // The array is sorted by minimum, so once a box starts at or past p's maximum, no later
        // one can overlap p. If p spans 0 to 4, the scan stops at a box starting at 4, which
        // agrees with touching faces not counting.
        for (size_t j = i + 1; j < n && sweep_[j].box.min[axis] < p.box.max[axis]; ++j) {
            const Proxy& q = sweep_[j];
            if (!p.box.intersects(q.box)) continue;
            Collider* a = p.collider;
            Collider* b = q.collider;
            if (&a->gameObject() == &b->gameObject()) continue;
            Rigidbody* ra = a->attachedRigidbody();
            Rigidbody* rb = b->attachedRigidbody();
            // The null check matters: two colliders without a body would otherwise look as if they
            // shared one, and their trigger contacts would be lost.
            if (ra && ra == rb) continue;
            Kind kind;
            // Tested before the bodies, so a trigger makes contacts even when neither side has a
            // simulated body.
            if (a->isTrigger || b->isTrigger)
                kind = Kind::Trigger;
            else if ((ra && ra->simulated()) || (rb && rb->simulated()))
                kind = Kind::Collision;
            else
                continue;
            // Sweep order follows position and can flip between steps. Ordering by id keeps the
            // key stable, so a lasting contact is not mistaken for a new one.
            if (a->id() > b->id()) std::swap(a, b);
            found_.push_back({contactKey(*a, *b), a, b, kind});
        }
    }
    std::sort(found_.begin(), found_.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

// Merges two lists sorted by key. Open keys {1, 3} against found keys {3, 4} give an exit for 1,
// nothing for 3 and an enter for 4.
void PhysicsWorld::diffContacts() {
    events_.clear();
    enters_.clear();
    size_t i = 0, j = 0;
    const size_t was = contacts_.size(), now = found_.size();
    while (i < was || j < now) {
        if (j == now || (i < was && contacts_[i].key < found_[j].key)) {
            events_.push_back({contacts_[i++], false});
        } else if (i == was || found_[j].key < contacts_[i].key) {
            enters_.push_back({found_[j++], true});
        } else {
            // The exit carries the old kind and the enter the new one, so each reaches the
            // matching pair of handlers.
            if (contacts_[i].kind != found_[j].kind) {  // a trigger flag changed
                events_.push_back({contacts_[i], false});
                enters_.push_back({found_[j], true});
            }
            ++i;
            ++j;
        }
    }
    // Swapped before any handler runs, so a removal during dispatch sees this step's contacts.
    // Swapping also keeps both buffers for reuse.
    contacts_.swap(found_);
    events_.insert(events_.end(), enters_.begin(), enters_.end());
}

void PhysicsWorld::dispatchEvents() {
    dispatching_ = true;
    for (cursor_ = 0; cursor_ < events_.size(); ++cursor_) dispatch(events_[cursor_]);
    dispatching_ = false;
    events_.clear();
}

void PhysicsWorld::dispatch(const Event& event) {
    Event e = event;  // a handler may clear the stored one
    // A null collider marks an event cancelled by forgetCollider.
    if (!e.contact.a) return;
    // Only enters are held back. An exit still goes out for a disabled collider, since disabling
    // is one way a contact ends.
    if (e.enter && (!e.contact.a->live() || !e.contact.b->live())) {
        dropContact(e.contact.key);  // disabled by an earlier handler: never began
        return;
    }
    deliver(*e.contact.a, *e.contact.b, e.contact.kind, e.enter);
    // Reads the stored event, not the copy, because only the stored one is nulled when a collider
    // is forgotten.
    if (!events_[cursor_].contact.a) return;  // one of the two went away meanwhile
    deliver(*e.contact.b, *e.contact.a, e.contact.kind, e.enter);
}

void PhysicsWorld::deliver(Collider& self, Collider& other, Kind kind, bool enter) {
    GameObject& owner = self.gameObject();
    deliverTo(owner, other, kind, enter);
    Rigidbody* body = self.attachedRigidbody();
    if (body && &body->gameObject() != &owner) deliverTo(body->gameObject(), other, kind, enter);
}

void PhysicsWorld::deliverTo(GameObject& g, Collider& other, Kind kind, bool enter) {
    const auto& components = g.components();
    // By index: a handler may add components to its own object.
    for (size_t i = 0; i < components.size(); ++i) {
        // Checked before each call, since the previous handler may have deactivated or destroyed
        // this object.
        if (!g.activeInHierarchy() || g.isDestroying()) return;
        auto* b = dynamic_cast<Behaviour*>(components[i].get());
        if (!b) continue;
        if (kind == Kind::Trigger) {
            if (enter)
                b->OnTriggerEnter(other);
            else
                b->OnTriggerExit(other);
        } else {
            if (enter)
                b->OnCollisionEnter(other);
            else
                b->OnCollisionExit(other);
        }
    }
}

// Without this, the next step would find the contact gone and send an exit for an enter nobody
// received. Erasing keeps the key order that the binary search and the merge rely on.
void PhysicsWorld::dropContact(uint64_t key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, uint64_t k) { return c.key < k; });
    if (it != contacts_.end() && it->key == key) contacts_.erase(it);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit* hit, LayerMask layerMask, QueryTriggers triggers) const {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with a zero direction or a
    // negative distance.
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    Vec3 dir = direction / len;
    RaycastHit best, probe;
    bool found = false;
    for (Collider* c : colliders_) {
        if (!c->live() || !inMask(layerMask, c->gameObject().layer)) continue;
        if (c->isTrigger && triggers == QueryTriggers::Ignore) continue;
        // Each hit shortens the reach for the colliders after it, so farther ones can be turned
        // down early.
        float reach = found ? best.distance : maxDistance;
        if (!c->raycast(origin, dir, reach, probe)) continue;
        // Strictly less, so on a tie the earlier collider in creation order stays.
        if (!found || probe.distance < best.distance) {
            best = probe;
            found = true;
        }
    }
    if (found && hit) *hit = best;
    return found;
}

int PhysicsWorld::overlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out,
                                LayerMask layerMask, QueryTriggers triggers) const {
    out.clear();
    for (Collider* c : colliders_) {
        if (!c->live() || !inMask(layerMask, c->gameObject().layer)) continue;
        if (c->isTrigger && triggers == QueryTriggers::Ignore) continue;
        if (c->overlapsSphere(centre, radius)) out.push_back(c);
    }
    return int(out.size());
}

void PhysicsWorld::addCollider(Collider& c) {
    // Must come before colliderLiveChanged, because a collider without a world does not count as
    // live.
    c.physics_ = this;
    c.id_ = nextId_++;
    colliders_.push_back(&c);  // ids rise, so this stays in creation order
    colliderLiveChanged(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.physics_ != this) return;
    // Exits still owed for c: its open contacts, and exits of this step not yet
    // sent. Enters not yet sent are dropped with their contact.
    // Lists kept for removals (made with the world); one from an exit handler
    // below starts lists of its own.
    std::vector<Event> owed = std::move(owedSpare_);
    std::vector<uint64_t> unsent = std::move(unsentSpare_);
    owed.clear();
    unsent.clear();
    if (dispatching_) {
        // Starts after the current event. If that is an enter, its contact is still open and gets
        // an exit from the loop below; if it is an exit, its contact is already closed and is not
        // sent again.
        for (size_t k = cursor_ + 1; k < events_.size(); ++k) {
            const Event& e = events_[k];
            if (!e.contact.a || !involves(e.contact.a, e.contact.b, c)) continue;
            if (e.enter)
                unsent.push_back(e.contact.key);
            else
                owed.push_back(e);
        }
    }
    for (const Contact& ct : contacts_)
        if (involves(ct.a, ct.b, c) &&
            std::find(unsent.begin(), unsent.end(), ct.key) == unsent.end())
            owed.push_back({ct, false});
    // Comes after the lists are gathered, since it erases the contacts they are built from, and
    // before delivery, so handlers run with the collider already out of the world.
    forgetCollider(c);
    // Pending exits and open contacts were gathered separately; sorting restores creation order
    // across both.
    std::sort(owed.begin(), owed.end(),
              [](const Event& x, const Event& y) { return x.contact.key < y.contact.key; });
    for (const Event& e : owed) {
        deliver(*e.contact.a, *e.contact.b, e.contact.kind, false);
        deliver(*e.contact.b, *e.contact.a, e.contact.kind, false);
    }
    // A nested removal may have left a list here already; the larger buffer is kept.
    if (owed.capacity() > owedSpare_.capacity()) owedSpare_ = std::move(owed);
    if (unsent.capacity() > unsentSpare_.capacity()) unsentSpare_ = std::move(unsent);
}

// Drops the collider without calling handlers, which lets its destructor use it. After
// removeCollider the world pointer is null, so the destructor skips the call.
void PhysicsWorld::forgetCollider(Collider& c) {
    if (c.physics_ != this) return;
    std::erase_if(contacts_, [&](const Contact& ct) { return involves(ct.a, ct.b, c); });
    // Events are nulled in place, not erased, so the cursor stays valid. The current event is
    // included, which is how dispatch learns to skip its second half.
    if (dispatching_)
        for (size_t k = cursor_; k < events_.size(); ++k)
            if (involves(events_[k].contact.a, events_[k].contact.b, c))
                events_[k].contact.a = events_[k].contact.b = nullptr;
    detachFromSweep(c);
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c.id(),
                               [](const Collider* x, uint32_t id) { return x->id() < id; });
    if (it != colliders_.end() && *it == &c) colliders_.erase(it);
    c.physics_ = nullptr;
}

// The flag on the collider makes repeated notices harmless. Open contacts are left alone: the next
// step no longer finds them and reports their exits.
void PhysicsWorld::colliderLiveChanged(Collider& c) {
    bool live = c.live();
    if (live && !c.inSweep_) {
        sweep_.push_back({c.bounds(), &c});  // sorted into place next step
        c.inSweep_ = true;
    } else if (!live && c.inSweep_) {
        detachFromSweep(c);
    }
}

void PhysicsWorld::detachFromSweep(Collider& c) {
    if (!c.inSweep_) return;
    auto it = std::find_if(sweep_.begin(), sweep_.end(),
                           [&](const Proxy& p) { return p.collider == &c; });
    // Erased by shifting, not by swapping in the last entry, so the rest stays sorted.
    if (it != sweep_.end()) sweep_.erase(it);
    c.inSweep_ = false;
}

void PhysicsWorld::addRigidbody(Rigidbody& b) {
    b.physics_ = this;
    bodies_.push_back(&b);
    // Colliders compare this count with the one they stored, so the change makes them look up
    // their body again.
    ++rigidbodyGeneration_;
}

void PhysicsWorld::removeRigidbody(Rigidbody& b) {
    if (b.physics_ != this) return;
    std::erase(bodies_, &b);
    b.physics_ = nullptr;
    // Bumped on removal too, so colliders do not go on using a cached pointer to this body.
    ++rigidbodyGeneration_;
}

}  // namespace engine
