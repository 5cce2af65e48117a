/*
 * Builds scenes by name, either at once through loadNow or from requests that World::step applies
 * last, after updates and destruction. A replacing load unloads first, so the old objects'
 * OnDestroy handlers still see the old active scene, then runs the builder inside one world build.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> out;
    for (auto& [name, builder] : builders_) out.push_back(name);
    return out;
}

bool SceneManager::check(const std::string& name) const {
    if (has(name)) return true;
    reportError("no scene named \"" + name + "\"");
    return false;
}

bool SceneManager::load(const std::string& name) {
    if (!check(name)) return false;
    pending_.push_back({name, false});
    return true;
}

bool SceneManager::loadAdditive(const std::string& name) {
    if (!check(name)) return false;
    pending_.push_back({name, true});
    return true;
}

bool SceneManager::loadNow(const std::string& name) {
    if (!check(name)) return false;
    world_.unloadSceneObjects();
    active_ = name;
    build(name);
    return true;
}

void SceneManager::build(const std::string& name) {
    Builder builder = builders_.at(name);  // a builder may register scenes
    world_.build([&] { builder(world_); });
    if (onLoaded) onLoaded(name);
}

void SceneManager::applyPending() {
    if (pending_.empty()) return;
    // Taken out before the loop, because an Awake or onLoaded may call load again; such a request
    // waits for the next applyPending.
    auto requests = std::move(pending_);
    pending_.clear();
    for (auto& r : requests) {
        if (r.additive) {
            build(r.name);
        } else {
            world_.unloadSceneObjects();
            active_ = r.name;
            build(r.name);
        }
    }
}

}  // namespace engine
