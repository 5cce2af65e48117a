// Scenes by name: load one (replacing every object not kept), load one on
// top, reload the current one. Loads take effect at the end of the step.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class World;

class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    void add(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    bool has(const std::string& name) const { return builders_.count(name) != 0; }
    std::vector<std::string> names() const;

    // False, with an error naming the scene, when no such scene exists.
    bool load(const std::string& name);
    bool loadAdditive(const std::string& name);
    void reload() { load(active_); }
    // At once, outside a step (the first scene of a run, tests).
    bool loadNow(const std::string& name);

    const std::string& activeScene() const { return active_; }
    // Called by the world at the end of its step.
    void applyPending();

    // Runs when a scene has been built (the runner hooks reports in here).
    std::function<void(const std::string&)> onLoaded;

private:
    struct Request {
        std::string name;
        bool additive;
    };
    bool check(const std::string& name) const;
    void build(const std::string& name);

    World& world_;
    std::map<std::string, Builder> builders_;
    std::vector<Request> pending_;
    std::string active_;
};

}  // namespace engine
