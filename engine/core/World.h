// The running game: every scene object, the fixed 60 Hz step that drives
// them, and the services scripts reach (time, random, input, physics, ...).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Scheduler;
class TweenSystem;
class PhysicsWorld;
class Input;
class SceneManager;
class PrefStore;
class RenderScene;
class Audio;
class UiSystem;
class Report;
struct Template;

struct WorldOptions {
    uint64_t seed = 1;
    Platform platform = Platform::Desktop;
    bool headless = true;    // no window, no sound
    bool autopilot = false;  // scenes that can drive themselves do so
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world scripts run in; one exists at a time.
    static World& current();
    static bool exists();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    // What the scenes add to a run's report; emptied when a scene replaces them.
    Report& report() { return *report_; }
    const WorldOptions& options() const { return options_; }
    Platform platform() const { return options_.platform; }
    void setPlatform(Platform p) { options_.platform = p; }
    Scheduler& scheduler() { return *scheduler_; }
    TweenSystem& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    SceneManager& scenes() { return *scenes_; }
    PrefStore& prefs() { return *prefs_; }
    RenderScene& render() { return *render_; }
    UiSystem& ui() { return *ui_; }
    Audio& audio() { return *audio_; }
    // Windowed runs play through a real device; the default is silent.
    void setAudio(std::unique_ptr<Audio> audio);
    void setPrefs(std::unique_ptr<PrefStore> store);

    // A new active root object (or child of parent). Components added to it
    // wake at once, unless a build is open.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // A fresh copy of a template, placed in world space.
    GameObject& instantiate(const Template& t, Transform* parent = nullptr);
    GameObject& instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    // Objects made inside a build wake together when it closes, after the
    // builder has set their fields. Builds nest.
    void beginBuild();
    void endBuild();
    template <class F>
    void build(F&& f) {
        beginBuild();
        f();
        endBuild();
    }

    // Deferred to the end of the step; children go too.
    void destroy(GameObject* object);
    void destroy(Component* component);
    void dontDestroyOnLoad(GameObject& object);

    // First active object with this name, in creation order.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (auto& o : objects_)
            if (o->activeInHierarchy())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Whether the window has the keyboard focus; the game pauses when it goes.
    bool focused() const { return focused_; }
    void setFocused(bool on) { focused_ = on; }

    // A script asks the run to end; the runner stops after the current step.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // One fixed step: input, interface events, Start, physics, Update, sequences, tweens,
    // LateUpdate, sound, render, destruction, scene load.
    void step();
    // Draws the frame at the render point of the step; none in headless runs.
    std::function<void()> renderHook;

    // Bumped whenever objects come or go, or change parent, sibling order,
    // activity or components: what walks the hierarchy may keep its findings
    // while it stands.
    uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged() { ++structureVersion_; }

    // Idle copies of templates, for effects and shots made and cleared over and over.
    ObjectPool& pool() { return pool_; }
    // Called by ObjectPool as it hands out an idle copy, before it is woken:
    // its components put back their fresh state, and its scripts wake and
    // start again, updating in the place of a newly made object.
    void reuse(GameObject& root);
    // Called by ObjectPool for a copy made ahead and never woken: it waits
    // out of the update order for its start until handed out.
    void setAside(GameObject& root);

    // Called by objects as they change; not for scripts.
    void componentAdded(Component& c);
    void activeChanged(GameObject& object, bool nowActive);
    void behaviourEnabledChanged(Behaviour& b);
    // Unloads every object not kept across loads (scene manager).
    void unloadSceneObjects();

private:
    friend class GameObject;  // its activation walk uses activationWalk_

    void awake(Behaviour& b);
    void runStarts();
    void mergeNewBehaviours();
    void flushDestroyed();
    void destroyNow(GameObject& object);
    void detachComponent(Component& c);

    WorldOptions options_;
    Time time_;
    Random random_;
    Log log_;
    std::unique_ptr<Report> report_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<RenderScene> render_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Audio> audio_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;    // update order
    std::vector<Behaviour*> newBehaviours_;  // not yet merged into the update order
    std::vector<Behaviour*> reused_;         // to move to the end of their update order
    std::vector<Behaviour*> toStart_;
    std::vector<Behaviour*> toAwake_;  // made during an open build
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<GameObject*> dyingScratch_;
    std::vector<Component*> loneScratch_;
    std::vector<Transform*> activationWalk_;  // children still to refresh, see GameObject
    ObjectPool pool_;
    uint64_t nextCreation_ = 1;
    uint64_t structureVersion_ = 0;
    int buildDepth_ = 0;
    bool focused_ = true;
    bool quitRequested_ = false;
};

}  // namespace engine
