/*
 * Owns the scene objects and services and drives them through one fixed step. New scripts enter a
 * waiting list and a start list; runStarts merges them into the sorted update order and calls
 * Start, after which Update and LateUpdate reach them. Waking happens at once, or when the
 * outermost open build closes. Destruction is only queued by destroy and carried out by
 * flushDestroyed near the end of the step, so raw pointers in the lists stay valid while the
 * scripts update. Pooled copies pass through setAside and reuse, which take them out of the order
 * and bring them back as new.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Report.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderScene.h"
#include "engine/seq/Scheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

static World* currentWorld = nullptr;

World& World::current() {
    assert(currentWorld && "no world exists");
    return *currentWorld;
}

bool World::exists() { return currentWorld != nullptr; }

World::World(WorldOptions options)
    : options_(options), random_(options.seed), report_(std::make_unique<Report>()) {
    assert(!currentWorld && "only one world at a time");
    // Set before the services are built, so their constructors can already reach World::current(),
    // though only services built earlier exist by then.
    currentWorld = this;
    scheduler_ = std::make_unique<Scheduler>(time_);
    tweens_ = std::make_unique<TweenSystem>(*this);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    input_ = std::make_unique<Input>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
    prefs_ = PrefStore::inMemory();
    render_ = std::make_unique<RenderScene>(*this);
    ui_ = std::make_unique<UiSystem>(*this);
    audio_ = std::make_unique<Audio>();
    behaviours_.reserve(1024);
    destroyObjects_.reserve(64);
}

World::~World() {
    for (auto& o : objects_)
        if (!o->transform().parent()) destroy(o.get());
    // Runs the last OnDisable and OnDestroy handlers while the services and World::current() still
    // exist.
    flushDestroyed();
    currentWorld = nullptr;
}

void World::setAudio(std::unique_ptr<Audio> audio) {
    // The player's volumes stay with the game, not with the device it plays through.
    if (audio_ && audio) audio->setVolumes(audio_->volumes());
    audio_ = std::move(audio);
}

void World::setPrefs(std::unique_ptr<PrefStore> store) { prefs_ = std::move(store); }

GameObject& World::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    // Room to destroy them all at once, taken as the list grows rather than in a later step.
    dyingScratch_.reserve(objects_.capacity());
    // Each object has its own allocation, so this reference survives later growth of the list.
    GameObject& g = *objects_.back();
    if (parent) g.transform().setParent(parent, false);
    return g;
}

GameObject& World::instantiate(const Template& t, Transform* parent) {
    assert(t && "instantiating an empty template");
    beginBuild();
    GameObject& g = t.build(*this);
    // Parented while the build is still open, so Awake already sees the final parent. Inside an
    // outer build, waking waits for that one to close.
    if (parent) g.transform().setParent(parent, false);
    endBuild();
    return g;
}

GameObject& World::instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    assert(t && "instantiating an empty template");
    beginBuild();
    GameObject& g = t.build(*this);
    if (parent) g.transform().setParent(parent, false);
    // World placement comes after parenting, because it is converted through the parent's
    // transform; set earlier, it would be kept as local values and shift with the parent.
    g.transform().setPosition(position);
    g.transform().setRotation(rotation);
    endBuild();
    return g;
}

void World::beginBuild() { ++buildDepth_; }

void World::endBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    // Awake may open builds of its own; those wake their objects themselves.
    for (size_t i = 0; i < toAwake_.size(); ++i) {
        Behaviour* b = toAwake_[i];
        if (!b->awoken_ && !b->destroyQueued_ && b->gameObject().activeInHierarchy()) awake(*b);
    }
    // Scripts on inactive objects are dropped here too; activeChanged wakes them when their object
    // first becomes active.
    toAwake_.clear();
}

void World::awake(Behaviour& b) {
    b.awoken_ = true;
    b.Awake();
    // Tested after Awake, which may have switched the script or its object off.
    if (b.enabled() && b.gameObject().activeInHierarchy()) b.OnEnable();
}

void World::componentAdded(Component& c) {
    structureChanged();
    c.onAttached();
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    // Breaks ties between scripts of equal execution order, so the older one updates first.
    b->creationIndex_ = nextCreation_++;
    newBehaviours_.push_back(b);
    toStart_.push_back(b);
    if (buildDepth_ > 0)
        toAwake_.push_back(b);
    else if (c.gameObject().activeInHierarchy())
        awake(*b);
}

void World::activeChanged(GameObject& object, bool nowActive) {
    structureChanged();
    // By index, since the handlers called here may add components to this same object and make the
    // vector reallocate.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.onEffectiveActiveChanged(nowActive);
        auto* b = dynamic_cast<Behaviour*>(&c);
        if (!b || b->destroyQueued_) continue;
        if (nowActive) {
            if (!b->awoken_) {
                if (buildDepth_ > 0)
                    toAwake_.push_back(b);
                else
                    awake(*b);
            } else if (b->enabled()) {
                b->OnEnable();
            }
        } else {
            if (b->awoken_ && b->enabled()) b->OnDisable();
            // Comes after OnDisable, so it also follows whatever that handler started, and applies
            // to disabled or never woken scripts as well.
            scheduler_->stopSequences(b);
        }
    }
}

void World::behaviourEnabledChanged(Behaviour& b) {
    // A script not yet awake gets no call here; awake reads its enabled state when its time comes.
    if (!b.awoken_ || b.destroyQueued_ || !b.gameObject().activeInHierarchy()) return;
    if (b.enabled())
        b.OnEnable();
    else
        b.OnDisable();
}

void World::reuse(GameObject& root) {
    // What a destroyed object's end would have cut off.
    tweens_->stop(root);
    for (auto& c : root.components_) {
        c->onReused();
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        scheduler_->stopAll(b);
        b->awoken_ = false;
        b->started_ = false;
        b->creationIndex_ = nextCreation_++;
        // A copy handed out twice before the next merge must be listed once, or it would enter the
        // update order twice and update twice a step. Duplicates in toStart_ do no harm, as
        // started_ stops the second call.
        if (std::find(reused_.begin(), reused_.end(), b) == reused_.end()) reused_.push_back(b);
        toStart_.push_back(b);
    }
    for (Transform* child : root.transform().children()) reuse(child->gameObject());
}

void World::setAside(GameObject& root) {
    size_t scripts = 0;
    for (auto& c : root.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            // Out of the update order too, until handed out: an idle copy costs the step nothing.
            for (auto* list : {&toStart_, &newBehaviours_, &behaviours_}) std::erase(*list, b);
            ++scripts;
        }
    // Room in the start lists for every copy set aside being handed out in one step.
    for (auto* list : {&reused_, &newBehaviours_, &toStart_})
        list->reserve(list->capacity() + scripts);
    for (Transform* child : root.transform().children()) setAside(child->gameObject());
}

void World::mergeNewBehaviours() {
    if (!reused_.empty()) {
        // Out of the update order and back in as new ones; they do not update until started.
        auto reused = [this](const Behaviour* b) {
            return std::find(reused_.begin(), reused_.end(), b) != reused_.end();
        };
        // Must come before the insertions below: reuse has already given these scripts new
        // creation indexes, so at their old places they would break the sorted order that
        // upper_bound needs.
        std::erase_if(behaviours_, reused);
        std::erase_if(newBehaviours_, reused);  // made and handed out again before merging
        newBehaviours_.insert(newBehaviours_.end(), reused_.begin(), reused_.end());
        reused_.clear();
    }
    auto before = [](const Behaviour* a, const Behaviour* b) {
        // Lower execution order first, then age: a new script of order 0 goes behind the existing
        // ones of order 0 and ahead of those of order 1. The order a script reports must not
        // change while it is listed.
        int oa = a->executionOrder(), ob = b->executionOrder();
        return oa != ob ? oa < ob : a->creationIndex_ < b->creationIndex_;
    };
    for (Behaviour* b : newBehaviours_) {
        if (b->destroyQueued_) continue;
        behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), b, before), b);
    }
    newBehaviours_.clear();
}

void World::runStarts() {
    mergeNewBehaviours();
    if (toStart_.empty()) return;
    // Scripts made and woken by a Start are appended to this list and reached in the same pass.
    // Those not yet awake, or inactive or disabled, stay listed for a later step.
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Behaviour* b = toStart_[i];
        if (!b->started_ && b->awoken_ && !b->destroyQueued_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            b->Start();
        }
    }
    std::erase_if(toStart_, [](Behaviour* b) { return b->started_; });
    mergeNewBehaviours();  // made by a Start: they update this step
}

void World::step() {
    time_.beginStep();
    input_->poll();
    ui_->update();  // button handlers run before the scripts' Update
    runStarts();
    physics_->step();
    // The order does not grow during this loop: scripts made by an Update wait in newBehaviours_
    // and first start and update in the next step.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->isActiveAndEnabled()) b->Update();
    }
    scheduler_->step();
    tweens_->step();
    // After sequences and tweens, so LateUpdate sees what they moved in this step.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
    }
    // Unscaled time, so audio is still advanced while timeScale is 0.
    audio_->update(time_.unscaledDeltaTime);
    if (renderHook) renderHook();
    flushDestroyed();
    // Last, so a scene built here gets its first Start and Update in the next step.
    scenes_->applyPending();
}

void World::destroy(GameObject* object) {
    if (!object || object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyObjects_.push_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    destroyComponents_.push_back(component);
}

void World::dontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    // The mark goes on the root, because unloadSceneObjects looks at roots only; the whole tree is
    // kept with it. A kept root later parented under an unkept one goes with that one.
    root->gameObject().keepOnLoad_ = true;
}

GameObject* World::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

void World::unloadSceneObjects() {
    // Cleared first, as the sections' readers may refer to objects about to be destroyed.
    report_->clear();
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->keepOnLoad_) destroy(o.get());
    flushDestroyed();
}

// A script that never woke gets neither OnDisable nor OnDestroy, but its scheduled work is still
// stopped and onDetached still runs. OnDisable is left out when the script was already off.
void World::detachComponent(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->awoken_) {
            if (b->enabled() && c.gameObject().activeInHierarchy()) b->OnDisable();
            b->OnDestroy();
        }
        scheduler_->stopAll(b);
    }
    c.onDetached();
}

static void collectSubtree(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (Transform* c : g.transform().children()) collectSubtree(c->gameObject(), out);
}

void World::flushDestroyed() {
    // Scratch lists kept between steps, so destroying allocates no lists of its own.
    std::vector<GameObject*>& dying = dyingScratch_;
    std::vector<Component*>& lone = loneScratch_;
    // Repeats until both queues are empty, because OnDisable and OnDestroy may queue more. Each
    // round marks, calls handlers, clears the pointer lists and only then frees.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        structureChanged();
        dying.clear();
        for (GameObject* root : destroyObjects_) collectSubtree(*root, dying);
        destroyObjects_.clear();
        for (GameObject* g : dying) {
            // Marked before any handler runs, so a handler that destroys something in the same
            // dying tree queues nothing.
            g->destroyQueued_ = true;
            g->dying_ = true;
            for (auto& c : g->components_) c->destroyQueued_ = true;
        }
        lone.clear();
        // Empties the queue before the handlers run, so components they destroy fall to the next
        // round; swapping keeps the storage of both vectors.
        lone.swap(destroyComponents_);
        // Handlers run while everything dying still exists; they may queue more.
        for (GameObject* g : dying)
            for (size_t i = 0; i < g->components_.size(); ++i) detachComponent(*g->components_[i]);
        for (Component* c : lone)
            if (!c->gameObject().dying_) detachComponent(*c);

        auto gone = [](Behaviour* b) { return b->destroyQueued_; };
        // These lists hold raw pointers, so they are cleared while the scripts still exist; the
        // test itself reads each script.
        std::erase_if(behaviours_, gone);
        std::erase_if(newBehaviours_, gone);
        std::erase_if(reused_, gone);
        std::erase_if(toStart_, gone);
        std::erase_if(toAwake_, gone);

        for (Component* c : lone) {
            GameObject& g = c->gameObject();
            if (g.dying_) continue;
            std::erase_if(g.components_, [c](auto& p) { return p.get() == c; });
        }
        for (GameObject* g : dying) {
            Transform* p = g->transform().parent();
            // Only the top of a dying tree is unlinked from a living parent; links inside the tree
            // vanish with it.
            if (p && !p->gameObject().dying_) std::erase(p->children_, &g->transform());
        }
        // Frees the objects and keeps the rest in creation order, on which find relies.
        std::erase_if(objects_, [](auto& o) { return o->dying_; });
    }
}

}  // namespace engine
